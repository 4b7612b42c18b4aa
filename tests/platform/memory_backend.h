// memory_backend.h -- the drawing core's backend for its tests: pictures and glyphs made in memory, the log kept
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace memory_backend {

// LoadImage(path) then decodes these pixels (0xAARRGGBB, row after row).
void AddPicture(const std::string& path, int width, int height, std::vector<std::uint32_t> argb,
                bool hasAlpha);
// LoadImage(path) then finds a file that is no picture.
void AddBrokenFile(const std::string& path);
void ForgetPictures();

// The glyphs: each character other than a space is a block in its own cell of size / 2 pixels,
// its columns 1 to size / 2 - 2 and its rows 3 to size - 4 (the character cell's top is row 0).
constexpr int kDefaultSize = 16;
int GlyphAdvance(int size);

// The lines written to the log since the last call.
std::vector<std::string> TakeLog();

}  // namespace memory_backend
