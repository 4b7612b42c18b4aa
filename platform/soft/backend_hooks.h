// backend_hooks.h -- the little the drawing core asks of the backend it runs in: decoded pictures and glyph runs
#pragma once

#include <cstdint>
#include <vector>

// Implemented once for every backend, in platform/common (stb_image, stb_truetype over the face the
// backend names), and again by the drawing tests with pictures and glyphs made in memory. The core calls
// them only from inside the platform calls named beside each, on the game's thread.

// Called by LoadImage. Decodes the picture file at path into straight (not premultiplied)
// 0xAARRGGBB pixels, row after row without padding, resizing *argb to width * height.
// *hasAlpha says whether the file carries transparency of its own (an alpha channel or a
// transparent colour); the core makes the black pixels of one without it transparent. Returns
// false, with *why saying why in a few words, when the file is missing or cannot be decoded;
// the core writes the one line of the log.
bool DecodePicture(const char* path, std::vector<std::uint32_t>* argb, int* width, int* height,
                   bool* hasAlpha, const char** why);

// Called by DrawTextString before it looks a text up: whether the font handle (-1: the default
// font) has a face to draw with. Texts in a font without one draw nothing and return -1.
bool HasFont(int font);

// Called by DrawTextString the first time it meets a (font, string) pair, or meets it again
// after the cache let it go: the string's glyph pixels, drawn solid (not anti-aliased) from the
// top of the first character cell, as runs into *runs (cleared first): for each of *rows rows,
// the number of runs of glyph pixels in it, then the start and length of each, from left to
// right. No character in text is below U+0020. Returns false when the string cannot be drawn;
// it then draws nothing, and the backend logs why once.
bool RasteriseText(int font, const char* text, std::vector<int>* runs, int* rows);
