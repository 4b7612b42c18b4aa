// x11_fullscreen.cpp -- F11 on X11: the window manager asked to toggle fullscreen, or, with none running, the window laid over the screen by the game
#include "platform/sdl/backend.h"
#include "platform/sdl/x11_manager.h"
#include "platform/system.h"

// SDL_SetWindowFullscreen keeps a flag of its own that a fullscreen the window manager made (its
// key binding, a double click) never sets, and then refuses to leave it; and with no window
// manager it only believes the window covers the screen while the X server keeps it as it was.
// So the manager is asked to toggle its own state, whoever set it, and where none runs the game
// moves and sizes the window itself, and puts it back.

namespace {

constexpr long kToggle = 2;             // _NET_WM_STATE's action
constexpr long kSourceApplication = 1;  // the request is the program's own

bool laidOver = false;   // the window covers the screen by the game's own doing
SDL_Rect windowed = {};  // where it was before

void LayOver(SDL_Window* window) {
  SDL_Rect screen;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) {
    WriteLog("cannot go fullscreen: %s", SDL_GetError());
    return;
  }
  SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window, &windowed.w, &windowed.h);
  SDL_SetWindowPosition(window, screen.x, screen.y);
  SDL_SetWindowSize(window, screen.w, screen.h);
  SDL_RaiseWindow(window);
  laidOver = true;
  WriteLog("fullscreen: no window manager, the window laid over the screen (%dx%d)", screen.w,
           screen.h);
}

void PutBack(SDL_Window* window) {
  SDL_SetWindowSize(window, windowed.w, windowed.h);
  SDL_SetWindowPosition(window, windowed.x, windowed.y);
  laidOver = false;
  WriteLog("fullscreen left: the window back at %dx%d", windowed.w, windowed.h);
}

}  // namespace

bool ToggleX11Fullscreen() {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!MainX11Window(&display, &xwindow)) return false;
  SDL_Window* window = MainWindow();
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return true;
  if (laidOver) {
    PutBack(window);
  } else if (ManagerSupports(display, attributes.root, "_NET_WM_STATE_FULLSCREEN")) {
    AskWindowManager(display, attributes.root, xwindow, "_NET_WM_STATE", kToggle,
                     static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)), 0,
                     kSourceApplication);
    WriteLog("fullscreen: the window manager asked to toggle it");
  } else {
    LayOver(window);
  }
  return true;
}
