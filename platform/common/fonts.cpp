// fonts.cpp -- the default and created fonts over the one face the backend names, rasterised for the drawing core
#include "platform/common/fonts.h"

#include <vector>

#include "platform/backend.h"
#include "platform/common/face_file.h"
#include "platform/common/glyphs.h"
#include "platform/soft/backend_hooks.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr int kDefaultSize = 16;      // px
constexpr int kDefaultThickness = 6;  // on CreateFontToHandle's scale 0..9; weight = thickness * 100
constexpr int kHeavyThickness = 6;    // from weight 600 on, a font is drawn heavy
constexpr int kMaxFonts = 64;
constexpr int kMaxPath = 4096;  // bytes of the face's path, the NUL included

struct Font {
  int size = kDefaultSize;  // px per em
  bool heavy = false;
};

FaceFile face;
bool faceOpen = false;
char facePath[kMaxPath];
Font defaultFont;
Font createdFonts[kMaxFonts];  // handle = index
int createdCount = 0;
std::vector<unsigned> missingLogged;  // code points already said to be missing

// The font of a handle (-1: the default font); nullptr when there is none.
const Font* FontForHandle(int font) {
  if (!faceOpen) return nullptr;
  if (font == -1) return &defaultFont;
  if (font < 0 || font >= createdCount) return nullptr;
  return &createdFonts[font];
}

}  // namespace

void OpenFonts() {
  int index = 0;
  facePath[0] = '\0';
  if (!FontFace(facePath, kMaxPath, &index) || facePath[0] == '\0') {
    WriteLog("no font face found: texts will not be drawn");
    return;
  }
  const char* why = "";
  if (!OpenFaceFile(facePath, index, &face, &why)) {
    WriteLog("cannot read the font face %s (index %d): %s; texts will not be drawn", facePath, index,
             why);
    return;
  }
  faceOpen = true;
  defaultFont = {kDefaultSize, kDefaultThickness >= kHeavyThickness};
  WriteLog("font face: %s (index %d); default font %d px, %s", facePath, index, kDefaultSize,
           defaultFont.heavy ? "heavy" : "regular");
}

void CloseFonts() {
  CloseFaceFile(&face);
  faceOpen = false;
  createdCount = 0;
  std::vector<unsigned>().swap(missingLogged);
}

int CreateFontToHandle(const char* /*face*/, int size, int thickness) {
  // The one face stands in for any face asked for.
  if (!faceOpen) {
    WriteLog("cannot create font at %d px: no face", size);
    return -1;
  }
  if (createdCount >= kMaxFonts) {
    WriteLog("cannot create font at %d px: %d fonts exist already", size, kMaxFonts);
    return -1;
  }
  if (size <= 0) size = kDefaultSize;
  if (thickness < 0) thickness = kDefaultThickness;
  int handle = createdCount++;
  createdFonts[handle] = {size, thickness >= kHeavyThickness};
  WriteLog("font %d: %d px, %s", handle, size, createdFonts[handle].heavy ? "heavy" : "regular");
  return handle;
}

bool HasFont(int font) { return FontForHandle(font) != nullptr; }

// Logs each character the face lacks, once.
bool RasteriseText(int font, const char* text, std::vector<int>* runs, int* rows) {
  const Font* chosen = FontForHandle(font);
  if (chosen == nullptr) return false;
  std::vector<unsigned> missing;
  RasteriseGlyphs(&face, chosen->size, chosen->heavy, text, runs, rows, &missing);
  for (unsigned c : missing) {
    bool said = false;
    for (unsigned logged : missingLogged) said = said || logged == c;
    if (said) continue;
    missingLogged.push_back(c);
    WriteLog("no glyph for U+%04X in the font face: it shows as the face's .notdef glyph", c);
  }
  return true;
}
