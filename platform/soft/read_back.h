// read_back.h -- the back buffer as pixels, for the drawing tests; the game never reads it
#pragma once

// Finishes the frame drawn since ClearScreen and copies the 640 x 480 back buffer into
// argb640x480, one 0xFFRRGGBB value per pixel, row after row. False when there is no buffer
// of that size.
bool ReadBackBuffer(unsigned* argb640x480);
