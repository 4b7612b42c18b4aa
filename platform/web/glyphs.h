// glyphs.h -- a string rasterised into runs of glyph pixels with stb_truetype, one bit a pixel
#pragma once

#include <vector>

struct stbtt_fontinfo;

// An opened face and the size it is drawn at.
struct GlyphFace {
  const stbtt_fontinfo* info = nullptr;
  int size = 16;        // px per em
  bool heavy = false;   // weight 600 and more: thickened, the face has no heavy cut
};

struct TextRuns {
  // Row after row from the top of the character cell: the number of runs of glyph pixels, then
  // (start, length) of each.
  std::vector<int> runs;
  int width = 0;
  int height = 0;
};

// Lays the UTF-8 string out left to right by the glyphs' advances, the cell's top row at the
// ascent above the baseline; control characters show as spaces. `missing` receives each code
// point the face has no glyph for (drawn as the face's empty glyph).
void RasteriseGlyphs(const GlyphFace& face, const char* text, TextRuns* out,
                     std::vector<unsigned>* missing);
