// x11_pointer.cpp -- the pointer and buttons as the X server has them, wherever the pointer is
#include "platform/sdl/backend.h"
#include "platform/sdl/x11_manager.h"

// SDL keeps the pointer only while it is over the window (or the window holds it during a
// press); SDL_GetGlobalMouseState on X11 answers from a cache that only XInput2 raw motion
// refreshes, which neither a pointer warp nor XTest (Xvfb, test drivers) produces. So outside
// the window the X server is asked itself, relative to our window: no window manager's frame
// or window position enters the sum.

namespace {

bool looked = false;  // the window asked for once per window
Display* display = nullptr;
Window xwindow = 0;

bool Connect() {
  SDL_Window* window = MainWindow();
  if (window == nullptr) return false;
  if (!looked) {
    looked = true;
    if (!MainX11Window(&display, &xwindow)) display = nullptr;
  }
  return display != nullptr;
}

}  // namespace

void ForgetX11Window() {
  looked = false;
  display = nullptr;
  xwindow = 0;
}

bool QueryX11Pointer(int* x, int* y, Uint32* sdlButtons) {
  if (!Connect()) return false;
  Window root = 0;
  Window child = 0;
  int rootX = 0;
  int rootY = 0;
  int windowX = 0;
  int windowY = 0;
  unsigned int mask = 0;
  if (XQueryPointer(display, xwindow, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask) ==
      False) {
    return false;  // on another screen
  }
  if (x != nullptr) *x = windowX;
  if (y != nullptr) *y = windowY;
  if (sdlButtons != nullptr) {
    *sdlButtons = ((mask & Button1Mask) != 0 ? SDL_BUTTON_LMASK : 0) |
                  ((mask & Button2Mask) != 0 ? SDL_BUTTON_MMASK : 0) |
                  ((mask & Button3Mask) != 0 ? SDL_BUTTON_RMASK : 0);
  }
  return true;
}
