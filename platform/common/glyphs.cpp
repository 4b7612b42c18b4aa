// glyphs.cpp -- a string rasterised into runs of glyph pixels with stb_truetype, not anti-aliased
#include "platform/common/glyphs.h"

#include <cmath>
#include <cstddef>

#include "platform/common/face_file.h"

namespace {

constexpr unsigned char kCovered = 128;  // of stb_truetype's 255: half the pixel

// The next code point of a UTF-8 string; a broken sequence gives U+FFFD for its first byte.
unsigned NextCodePoint(const unsigned char** p) {
  const unsigned char* s = *p;
  unsigned c = s[0];
  // Bytes that follow the lead byte, read from its high bits; a stray continuation byte or one
  // from 0xF8 up gives -1.
  int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) {
    *p = s + 1;
    return 0xFFFD;
  }
  // The shift leaves the lead byte's payload bits: E3 81 82 has extra 2, so the mask is 0x0F and
  // value goes 0x3, 0xC1, 0x3042.
  unsigned value = extra == 0 ? c : c & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    // The closing NUL fails this test too, so a sequence cut short by the string's end is not read
    // past it.
    if ((s[i] & 0xC0) != 0x80) {
      *p = s + 1;
      return 0xFFFD;
    }
    value = value << 6 | (s[i] & 0x3F);
  }
  *p = s + 1 + extra;
  return value;
}

}  // namespace

void RasteriseGlyphs(FaceFile* face, int size, bool heavy, const char* text, std::vector<int>* runs,
                     int* rows, std::vector<unsigned>* missing) {
  runs->clear();
  *rows = 0;
  if (face == nullptr || face->data.empty() || text == nullptr) return;
  // ReadOutline may move face->data, but info lives in the face itself, so this pointer stays good
  // throughout.
  const stbtt_fontinfo* info = &face->info;
  float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(size));
  int ascender = 0, descender = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascender, &descender, &gap);
  int ascent = static_cast<int>(std::ceil(ascender * scale));
  int descent = static_cast<int>(std::ceil(-descender * scale));
  // Whole pixels: a heavy font of 16 px gets 1 more to the right, one under 10 px gets none.
  int bold = heavy ? size / 10 : 0;

  // First the glyphs and their places, then the cell's bitmap.
  struct Placed {
    int outline;  // as ReadOutline numbers it; -1: nothing to draw
    int x;
  };
  std::vector<Placed> placed;
  int pen = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != '\0';) {
    unsigned c = NextCodePoint(&p);
    if (c < 0x20) c = ' ';
    int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(c));
    if (glyph >= info->numGlyphs) glyph = 0;  // a damaged character map's: its metrics are not there
    if (glyph == 0 && missing != nullptr) missing->push_back(c);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
    // The pen moves on even when the outline is -1, so an unreadable glyph leaves its gap and the
    // rest of the line keeps its place.
    placed.push_back({ReadOutline(face, glyph), pen});
    pen += static_cast<int>(std::lround(advance * scale));
  }
  int width = pen;
  int height = ascent + descent;
  if (width <= 0 || height <= 0) return;
  std::vector<unsigned char> cell(static_cast<std::size_t>(width) * height, 0);
  std::vector<unsigned char> coverage;
  for (const Placed& g : placed) {
    if (g.outline < 0) continue;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(info, g.outline, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) continue;
    coverage.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(info, coverage.data(), w, h, w, scale, scale, g.outline);
    for (int row = 0; row < h; ++row) {
      // y0 counts from the baseline, negative above it: with ascent 14 and y0 -12 the glyph's
      // first row lands on cell row 2.
      int y = ascent + y0 + row;
      if (y < 0 || y >= height) continue;
      for (int col = 0; col < w; ++col) {
        if (coverage[static_cast<std::size_t>(row) * w + col] < kCovered) continue;
        int x = g.x + x0 + col;
        for (int k = 0; k <= bold; ++k) {
          // Ink outside the cell is cut off, such as a last glyph's overhang or its widened
          // stroke; within the cell, glyphs that overlap merge.
          if (x + k >= 0 && x + k < width) cell[static_cast<std::size_t>(y) * width + x + k] = 1;
        }
      }
    }
  }
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = cell.data() + static_cast<std::size_t>(y) * width;
    // Each row is written as its run count, then a start and length per run: 0 1 1 0 1 gives 2, 1,
    // 2, 4, 1, and a blank row a lone 0. The count's place is kept as an index because push_back
    // may move the vector's memory.
    std::size_t countAt = runs->size();
    runs->push_back(0);
    for (int x = 0; x < width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      int start = x;
      while (x < width && row[x]) ++x;
      runs->push_back(start);
      runs->push_back(x - start);
      ++(*runs)[countAt];
    }
  }
  *rows = height;
}
