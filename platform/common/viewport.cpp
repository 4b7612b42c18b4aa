// viewport.cpp -- the playfield fitted into a window, and window pixels mapped back onto it
#include "platform/common/viewport.h"

namespace {

// Rounds toward minus infinity, so that the pixel left of the playfield is -1, not 0.
long long FloorDivide(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int MapAxis(int position, int origin, int extent, int outputExtent, int playfieldExtent) {
  if (extent <= 0) return 0;
  long long mapped = FloorDivide(static_cast<long long>(position - origin) * playfieldExtent, extent);
  if (position >= 0 && position < outputExtent) {
    if (mapped < 0) mapped = 0;
    if (mapped >= playfieldExtent) mapped = playfieldExtent - 1;
  }
  return static_cast<int>(mapped);
}

}  // namespace

Viewport FitPlayfield(int outputWidth, int outputHeight, int playfieldWidth, int playfieldHeight) {
  Viewport v;
  if (outputWidth <= 0 || outputHeight <= 0 || playfieldWidth <= 0 || playfieldHeight <= 0) return v;
  // Width-bound when the window is wider in proportion than the playfield, else height-bound.
  if (static_cast<long long>(outputWidth) * playfieldHeight <=
      static_cast<long long>(outputHeight) * playfieldWidth) {
    v.width = outputWidth;
    v.height = static_cast<int>(static_cast<long long>(outputWidth) * playfieldHeight / playfieldWidth);
  } else {
    v.height = outputHeight;
    v.width = static_cast<int>(static_cast<long long>(outputHeight) * playfieldWidth / playfieldHeight);
  }
  v.x = (outputWidth - v.width) / 2;
  v.y = (outputHeight - v.height) / 2;
  return v;
}

bool WholeScale(const Viewport& viewport, int playfieldWidth, int playfieldHeight) {
  if (playfieldWidth <= 0 || playfieldHeight <= 0 || viewport.width <= 0) return false;
  int scale = viewport.width / playfieldWidth;
  return scale >= 1 && viewport.width == scale * playfieldWidth &&
         viewport.height == scale * playfieldHeight;
}

void WindowToPlayfield(const Viewport& viewport, int outputWidth, int outputHeight,
                       int playfieldWidth, int playfieldHeight, int windowX, int windowY,
                       int* playfieldX, int* playfieldY) {
  *playfieldX = MapAxis(windowX, viewport.x, viewport.width, outputWidth, playfieldWidth);
  *playfieldY = MapAxis(windowY, viewport.y, viewport.height, outputHeight, playfieldHeight);
}
