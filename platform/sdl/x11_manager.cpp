// x11_manager.cpp -- a window's properties read, and whether a window manager runs that takes a given request
#include "platform/sdl/x11_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include "platform/sdl/backend.h"

// Both outputs are written only on success. The display is SDL's own connection, so callers borrow
// it and must not close it.
bool MainX11Window(Display** display, Window* window) {
  SDL_Window* main = MainWindow();
  SDL_SysWMinfo info;
  // SDL reads the version first, to learn which layout of the struct the caller was built with;
  // left unset, the query fails.
  SDL_VERSION(&info.version);
  // The subsystem is tested before info.info.x11 is read, because that member is one arm of a
  // union.
  if (main == nullptr || SDL_GetWindowWMInfo(main, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  *display = info.info.x11.display;
  *window = info.info.x11.window;
  return true;
}

void AskWindowManager(Display* display, Window root, Window window, const char* message, long a, long b,
                      long c, long d) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, message, False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = a;
  event.xclient.data.l[1] = b;
  event.xclient.data.l[2] = c;
  event.xclient.data.l[3] = d;
  // A window manager selects SubstructureRedirectMask on the root, so an event sent there with
  // these masks reaches it rather than the window's own client.
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // Nothing waits for an answer, so the flush is what gets the request out of Xlib's buffer now.
  XFlush(display);
}

bool ReadLongProperty(Display* display, Window window, const char* name, Atom type,
                      unsigned long* value) {
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  // A property of another type still returns Success, with no items, hence the checks after the
  // call. On false *value is left as it was.
  bool found = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False,
                                  type, &actualType, &format, &items, &remaining,
                                  &data) == Success &&
               data != nullptr && actualType == type && format == 32 && items == 1;
  // Xlib hands over format 32 items as longs, 8 bytes each on 64-bit Linux, so a 32-bit pointer
  // would misread them.
  if (found) *value = *reinterpret_cast<unsigned long*>(data);
  if (data != nullptr) XFree(data);
  return found;
}

bool ManagerSupports(Display* display, Window root, const char* hint) {
  // Its check window names itself, so a property left behind by one that has quit does not count.
  unsigned long check = 0;
  unsigned long self = 0;
  // If the root names window 0x400001, that window's own property must hold 0x400001 too.
  if (!ReadLongProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check) ||
      !ReadLongProperty(display, check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &self) ||
      self != check) {
    return false;
  }
  Atom wanted = XInternAtom(display, hint, False);
  Atom actualType = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  bool supported = false;
  // The length counts 32-bit units, so this reads up to 4096 atoms. Without the property
  // actualType stays None and the answer is false.
  if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096,
                         False, XA_ATOM, &actualType, &format, &items, &remaining,
                         &data) == Success &&
      data != nullptr && actualType == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < items && !supported; ++i) supported = atoms[i] == wanted;
  }
  if (data != nullptr) XFree(data);
  return supported;
}
