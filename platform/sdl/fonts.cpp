// fonts.cpp -- the Japanese gothic face found through fontconfig, the default and created fonts
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr const char* kPreferredFamily = "IPAGothic";
constexpr int kDefaultSize = 16;       // px
constexpr int kDefaultThickness = 6;   // on CreateFontToHandle's scale 0..9; weight = thickness * 100
constexpr int kBoldThickness = 6;      // from weight 600 on, a font is drawn heavy

struct Face {
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;  // fontconfig's scale
  std::string family;
};

bool fontconfigReady = false;
bool ttfReady = false;
Face defaultFace;  // file empty: no face at all
TTF_Font* defaultFont = nullptr;
std::vector<TTF_Font*> createdFonts;  // handle = index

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

bool ReadFace(FcPattern* pattern, Face* face) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) return false;
  // The real file behind a symbolic link (fonts-japanese-gothic.ttf is one) names the face.
  char* real = realpath(reinterpret_cast<const char*>(file), nullptr);
  face->file = real != nullptr ? real : reinterpret_cast<const char*>(file);
  free(real);
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &face->index) != FcResultMatch) face->index = 0;
  if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &face->weight) != FcResultMatch) {
    face->weight = FC_WEIGHT_REGULAR;
  }
  FcChar8* family = nullptr;
  face->family = FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch
                     ? reinterpret_cast<const char*>(family)
                     : "";
  return true;
}

// fontconfig's best match for a family (a name, not a pattern: it may hold '-' or ':') and a
// language (either may be null) at a weight, when the match passes `accept`.
template <typename Accept>
bool Match(const char* family, const char* language, int weight, Accept accept, Face* face) {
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
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool found = match != nullptr && accept(match) && ReadFace(match, face);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

// IPAGothic first, then any face for Japanese (a gothic one if there is), then any face at all.
bool FindDefaultFace(Face* face) {
  if (!fontconfigReady) return false;
  if (Match(kPreferredFamily, nullptr, FC_WEIGHT_REGULAR,
            [](FcPattern* p) { return HasFamily(p, kPreferredFamily); }, face)) {
    return true;
  }
  if (Match("sans-serif", "ja", FC_WEIGHT_REGULAR, HasJapanese, face)) return true;
  return Match("sans-serif", nullptr, FC_WEIGHT_REGULAR, [](FcPattern*) { return true; }, face);
}

// The face of the family at the given thickness: a real heavy face when the family has one,
// otherwise the regular one, which TTF_STYLE_BOLD then thickens.
Face HeavyFace(const Face& regular, bool* synthesise) {
  Face heavy;
  const char* family = regular.family.c_str();
  *synthesise = true;
  if (fontconfigReady && family[0] != '\0' &&
      Match(family, nullptr, FC_WEIGHT_DEMIBOLD,
            [family](FcPattern* p) { return HasFamily(p, family); }, &heavy) &&
      heavy.weight >= FC_WEIGHT_DEMIBOLD && heavy.weight <= FC_WEIGHT_BOLD) {
    *synthesise = false;
    return heavy;
  }
  return regular;
}

// Opens the face at the size; thickness 6 and more is drawn heavy (weight 600).
TTF_Font* Open(const Face& regular, int size, int thickness, const char** style) {
  if (!ttfReady || regular.file.empty()) return nullptr;
  bool heavy = thickness >= kBoldThickness;
  bool synthesise = false;
  Face face = heavy ? HeavyFace(regular, &synthesise) : regular;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
  if (font == nullptr) {
    WriteLog("cannot open font %s: %s", face.file.c_str(), TTF_GetError());
    return nullptr;
  }
  // Drawn without anti-aliasing (TTF_RenderUTF8_Solid), so the hinting is the monochrome one.
  TTF_SetFontHinting(font, TTF_HINTING_MONO);
  if (synthesise) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  *style = !heavy ? "regular" : synthesise ? "regular face emboldened" : "heavy face";
  return font;
}

}  // namespace

void OpenFonts() {
  ttfReady = TTF_Init() == 0;
  if (!ttfReady) WriteLog("cannot start SDL_ttf: %s", TTF_GetError());
  fontconfigReady = FcInit() == FcTrue;
  if (!fontconfigReady) WriteLog("cannot start fontconfig");
  if (!FindDefaultFace(&defaultFace)) {
    WriteLog("no font face found: texts will not be drawn");
    return;
  }
  WriteLog("font face: %s (%s, index %d)", defaultFace.file.c_str(), defaultFace.family.c_str(),
           defaultFace.index);
  const char* style = "";
  defaultFont = Open(defaultFace, kDefaultSize, kDefaultThickness, &style);
  if (defaultFont != nullptr) WriteLog("default font: %d px, %s", kDefaultSize, style);
}

void CloseFonts() {
  for (TTF_Font* font : createdFonts) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  createdFonts.clear();
  createdFonts.shrink_to_fit();
  if (defaultFont != nullptr) TTF_CloseFont(defaultFont);
  defaultFont = nullptr;
  defaultFace = Face();
  if (ttfReady) TTF_Quit();
  ttfReady = false;
  if (fontconfigReady) FcFini();
  fontconfigReady = false;
}

TTF_Font* FontForHandle(int font) {
  if (font == -1) return defaultFont;
  if (font < 0 || font >= static_cast<int>(createdFonts.size())) return nullptr;
  return createdFonts[font];
}

int CreateFontToHandle(const char* face, int size, int thickness) {
  if (size <= 0) size = kDefaultSize;
  if (thickness < 0) thickness = kDefaultThickness;
  Face chosen = defaultFace;
  if (face != nullptr && face[0] != '\0' && fontconfigReady) {
    // A face the machine does not have is replaced by the default one.
    Face named;
    if (Match(face, nullptr, FC_WEIGHT_REGULAR, [face](FcPattern* p) { return HasFamily(p, face); },
              &named)) {
      chosen = named;
    }
  }
  const char* style = "";
  TTF_Font* font = Open(chosen, size, thickness, &style);
  if (font == nullptr) {
    WriteLog("cannot create font %s at %d px: no face", face != nullptr ? face : "(default)",
             size);
    return -1;
  }
  createdFonts.push_back(font);
  int handle = static_cast<int>(createdFonts.size()) - 1;
  WriteLog("font %d: %s, %d px, %s", handle, chosen.file.c_str(), size, style);
  return handle;
}
