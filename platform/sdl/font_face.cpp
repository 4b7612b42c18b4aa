// font_face.cpp -- FontFace for the shared fonts: the machine's Japanese gothic face, found through fontconfig
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/system.h"

namespace {

constexpr const char* kPreferredFamily = "IPAGothic";

bool HasFamily(FcPattern* pattern, const char* family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) return true;
  }
  return false;
}

bool HasJapanese(FcPattern* pattern) {
  FcLangSet* languages = nullptr;
  if (FcPatternGetLangSet(pattern, FC_LANG, 0, &languages) != FcResultMatch) return false;
  return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// The outlines stb_truetype draws: TrueType and CFF, not Type 1 or bitmap faces.
bool Drawable(FcPattern* pattern) {
  FcChar8* format = nullptr;
  if (FcPatternGetString(pattern, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
  const char* name = reinterpret_cast<const char*>(format);
  return std::strcmp(name, "TrueType") == 0 || std::strcmp(name, "CFF") == 0;
}

struct Face {
  char* path;
  int size;
  int* index;
};

bool ReadFace(FcPattern* pattern, const Face& face) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return false;
  // The real file behind a symbolic link (fonts-japanese-gothic.ttf is one) names the face.
  char* real = realpath(reinterpret_cast<const char*>(file), nullptr);
  const char* path = real != nullptr ? real : reinterpret_cast<const char*>(file);
  bool fits = std::snprintf(face.path, static_cast<size_t>(face.size), "%s", path) < face.size;
  free(real);
  if (!fits) return false;
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, face.index) != FcResultMatch) *face.index = 0;
  FcChar8* family = nullptr;
  WriteLog("font face found through fontconfig: %s",
           FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch
               ? reinterpret_cast<const char*>(family)
               : "(no family name)");
  return true;
}

// fontconfig's best match for a family (a name, not a pattern: it may hold '-' or ':') and a
// language (either may be null), when the match is a face stb_truetype draws and passes `accept`.
template <typename Accept>
bool Match(const char* family, const char* language, Accept accept, const Face& face) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return false;
  if (family != nullptr) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  if (language != nullptr) {
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = match != nullptr && Drawable(match) && accept(match) && ReadFace(match, face);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

// The game's files are read from the working folder.
std::FILE* OpenGameFile(const char* path) { return std::fopen(path, "rb"); }

// IPAGothic first, then any face for Japanese (a gothic one if there is), then any face at all.
bool FontFace(char* path, int size, int* index) {
  if (FcInit() != FcTrue) {
    WriteLog("cannot start fontconfig");
    return false;
  }
  Face face = {path, size, index};
  bool found =
      Match(kPreferredFamily, nullptr, [](FcPattern* p) { return HasFamily(p, kPreferredFamily); },
            face) ||
      Match("sans-serif", "ja", HasJapanese, face) ||
      Match("sans-serif", nullptr, [](FcPattern*) { return true; }, face);
  FcFini();
  return found;
}
