// read_back.cpp -- ReadBackBuffer: the renderer's pixels, for the drawing tests
#include "platform/sdl/read_back.h"

#include "platform/sdl/backend.h"

bool ReadBackBuffer(unsigned* argb640x480) {
  SDL_Renderer* renderer = MainRenderer();
  if (renderer == nullptr || argb640x480 == nullptr) return false;
  SDL_Rect all = {0, 0, 640, 480};
  // Read before SDL_RenderPresent, which leaves the back buffer undefined; the caller's array must
  // hold 640 * 480 = 307200 values.
  if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, argb640x480, 640 * 4) != 0) {
    return false;
  }
  // Alpha read back may vary with the renderer's format, so it is forced: 0x00123456 becomes
  // 0xFF123456.
  for (int i = 0; i < 640 * 480; ++i) argb640x480[i] |= 0xFF000000u;
  return true;
}
