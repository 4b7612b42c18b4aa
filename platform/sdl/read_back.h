// read_back.h -- the back buffer as pixels, for the backend's own drawing tests; the game never reads it
#pragma once

// Copies the 640 x 480 back buffer as drawn since ClearScreen into argb640x480, one
// 0xFFRRGGBB value per pixel, row after row. False before PlatformInit or when it cannot.
bool ReadBackBuffer(unsigned* argb640x480);
