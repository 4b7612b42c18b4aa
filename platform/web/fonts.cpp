// fonts.cpp -- the game's face (IPAGothic, cut down to the game's characters at build time), the default and created fonts
#include <cstdio>
#include <vector>

#include <stb_truetype.h>

#include "platform/soft/backend_hooks.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/web/backend.h"
#include "platform/web/glyphs.h"

namespace {

constexpr const char* kFaceFile = "font/gothic.ttf";  // packed into the module's files
constexpr int kDefaultSize = 16;      // px
constexpr int kDefaultThickness = 6;  // on CreateFontToHandle's scale 0..9; weight = thickness * 100
constexpr int kHeavyThickness = 6;    // from weight 600 on, a font is drawn heavy
constexpr int kMaxFonts = 64;

std::vector<unsigned char> faceData;
stbtt_fontinfo faceInfo;
bool faceOpen = false;
GlyphFace defaultFont;
std::vector<GlyphFace> createdFonts;  // handle = index
std::vector<unsigned> missingLogged;  // code points already said to be missing

bool ReadFace() {
  std::FILE* file = std::fopen(kFaceFile, "rb");
  if (file == nullptr) return false;
  faceData.clear();
  unsigned char chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) faceData.insert(faceData.end(), chunk, chunk + got);
  std::fclose(file);
  int offset = stbtt_GetFontOffsetForIndex(faceData.data(), 0);
  return offset >= 0 && stbtt_InitFont(&faceInfo, faceData.data(), offset) != 0;
}

}  // namespace

void OpenFonts() {
  faceOpen = ReadFace();
  if (!faceOpen) {
    std::vector<unsigned char>().swap(faceData);
    WriteLog("no font face (%s missing or broken): texts will not be drawn", kFaceFile);
    return;
  }
  defaultFont = {&faceInfo, kDefaultSize, kDefaultThickness >= kHeavyThickness};
  WriteLog("font face: %s, default font %d px, regular face emboldened", kFaceFile, kDefaultSize);
}

void CloseFonts() {
  createdFonts.clear();
  faceOpen = false;
  std::vector<unsigned char>().swap(faceData);
}

int CreateFontToHandle(const char* /*face*/, int size, int thickness) {
  // The one face stands in for any face asked for.
  if (!faceOpen) {
    WriteLog("cannot create font at %d px: no face", size);
    return -1;
  }
  if (static_cast<int>(createdFonts.size()) >= kMaxFonts) {
    WriteLog("cannot create font at %d px: %d fonts exist already", size, kMaxFonts);
    return -1;
  }
  if (size <= 0) size = kDefaultSize;
  if (thickness < 0) thickness = kDefaultThickness;
  createdFonts.push_back({&faceInfo, size, thickness >= kHeavyThickness});
  int handle = static_cast<int>(createdFonts.size()) - 1;
  WriteLog("font %d: %d px, %s", handle, size, thickness >= kHeavyThickness ? "emboldened" : "regular");
  return handle;
}

namespace {

// The face and size of a font handle; false when there is none (-1: the default font).
bool FontForHandle(int font, GlyphFace* face) {
  if (!faceOpen) return false;
  if (font == -1) {
    *face = defaultFont;
    return true;
  }
  if (font < 0 || font >= static_cast<int>(createdFonts.size())) return false;
  *face = createdFonts[font];
  return true;
}

}  // namespace

bool HasFont(int font) {
  GlyphFace face;
  return FontForHandle(font, &face);
}

// Logs each character the face lacks, once.
bool RasteriseText(int font, const char* text, std::vector<int>* runs, int* rows) {
  GlyphFace face;
  if (!FontForHandle(font, &face)) return false;
  std::vector<unsigned> missing;
  TextRuns out;
  RasteriseGlyphs(face, text, &out, &missing);
  for (unsigned c : missing) {
    bool said = false;
    for (unsigned logged : missingLogged) said = said || logged == c;
    if (said) continue;
    missingLogged.push_back(c);
    WriteLog("no glyph for U+%04X in %s: it shows as a blank", c, kFaceFile);
  }
  runs->swap(out.runs);
  *rows = out.height;
  return true;
}
