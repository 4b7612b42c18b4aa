// glyphs.h -- a string rasterised into runs of glyph pixels with stb_truetype, one bit a pixel
#pragma once

#include <vector>

struct FaceFile;

// Lays the UTF-8 string out left to right by the glyphs' advances at `size` px per em, the
// cell's top row at the ascent above the baseline; control characters show as spaces. A pixel
// is set where the outline covers at least half of it; `heavy` (weight 600 and more) widens
// every stroke by a tenth of the size to the right, within the same advances. Writes the runs
// as the drawing core's RasteriseText hands them over, *rows of them (0: nothing to draw).
// `missing` receives each code point the face has no glyph for (drawn as its empty glyph).
void RasteriseGlyphs(FaceFile* face, int size, bool heavy, const char* text, std::vector<int>* runs,
                     int* rows, std::vector<unsigned>* missing);
