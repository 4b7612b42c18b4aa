// x11_fullscreen.cpp -- F11 on X11: the window manager asked to toggle fullscreen, or, with none running, the window laid over the screen by the game
#include <SDL_syswm.h>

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

void AskManager(Display* display, Window root, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = kToggle;
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  event.xclient.data.l[2] = 0;
  event.xclient.data.l[3] = kSourceApplication;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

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
  SDL_Window* window = MainWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = info.info.x11.display;
  Window xwindow = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return true;
  if (laidOver) {
    PutBack(window);
  } else if (ManagerSupports(display, attributes.root, "_NET_WM_STATE_FULLSCREEN")) {
    AskManager(display, attributes.root, xwindow);
    WriteLog("fullscreen: the window manager asked to toggle it");
  } else {
    LayOver(window);
  }
  return true;
}
