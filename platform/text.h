// text.h -- Japanese text with the default font or a created one
#pragma once

#include "platform/system.h"  // PUNYURA_PRINTF

constexpr int kTextBufferSize = 2048;  // bytes a formatted text may take, NUL included

// Creates a font of the one gothic face, whatever face is named (the game names none). Returns a
// font handle, or -1 when no face is available.
int CreateFontToHandle(const char* face, int size, int thickness);

// printf-style text (UTF-8) with its first character cell's top-left at (x, y).
int DrawText(int x, int y, int colour, const char* format, ...)
    PUNYURA_PRINTF(4, 5);
int DrawTextWithFont(int x, int y, int colour, int font, const char* format, ...)
    PUNYURA_PRINTF(5, 6);
// Unformatted: the string drawn as it is.
int DrawStringWithFont(int x, int y, const char* text, int colour, int font);

// What the formatting front ends above hand to the backend: a finished string.
// font -1 is the default font (16 px, weight 600, not anti-aliased).
int DrawTextString(int x, int y, const char* text, int colour, int font);
