// scaler.h -- the playfield scaled by a fraction: each of its pixels a block of whole window pixels, blended only at the block's edge
#pragma once

#include <cstdint>
#include <vector>

#include "platform/soft/surface.h"

// At a whole-number scale the window shows the frame sharp (StretchDIBits alone); at any other
// one, nearest-neighbour would double some rows and columns and not others. Here every source
// pixel covers the same span of window pixels, the one window pixel where two meet mixing both:
// as sharp as a fractional scale can be, with no unevenness.
struct Scaler {
  std::vector<std::uint32_t> pixels;  // width x height, the scaled frame
  int width = 0;
  int height = 0;
  // Per window column and row: the first of the two source pixels mixed and the second's weight
  // (0..256).
  std::vector<int> column;
  std::vector<int> columnWeight;
  std::vector<int> row;
  std::vector<int> rowWeight;
};

// Called when the window's size changes (never per frame): false when there is no memory for it.
bool ResizeScaler(Scaler* scaler, int sourceWidth, int sourceHeight, int width, int height);
// Scales the window pixels that the source's `changed` rectangle reaches; returns them, in the
// scaler's pixels.
Rect ScaleChanged(Scaler* scaler, const Surface& frame, const Rect& changed);
