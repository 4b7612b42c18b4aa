// desktop.cpp -- Xlib behind Desktop, and openbox started as a child of the test
#include "desktop.h"
#include "x_driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>
#include <thread>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Windows the test touches may be gone already (the game quitting): such an error is no failure.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Xlib's error handler belongs to the whole process, so this one also covers other connections in
// the test, such as the fixture's XDriver. Xlib's default handler would end the process on the
// first request for a window that is gone. With it replaced, callers learn of such a window from a
// zero status or an empty answer.
Desktop::Desktop() {
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(nullptr);
}

Desktop::~Desktop() {
  if (display_ != nullptr) XCloseDisplay(display_);  // takes the windows opened here along
  manager_.Kill();
}

bool Desktop::StartWindowManager(const fs::path& folder, std::string* problem) {
  fs::create_directories(folder);
  // Its configuration and cache go to the folder, not to the home of whoever runs the tests.
  Environment environment = {{"HOME", folder.string()},
                             {"XDG_CONFIG_HOME", (folder / "config").string()},
                             {"XDG_CACHE_HOME", (folder / "cache").string()}};
  manager_ = GameProcess("/usr/bin/openbox", folder, environment, folder / "openbox-output.txt");
  if (!manager_.started()) {
    *problem = "cannot start openbox: " + manager_.problem();
    return false;
  }
  Window root = DefaultRootWindow(display_);
  // Ends early when openbox exits, so a failed start need not use up the 5 s. True therefore means
  // "announced or dead", which is why Running() is asked again below.
  bool running = WaitUntil(5s, [&] {
    return !ReadWindowProperty(display_, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32, 1).empty() ||
           !manager_.Running();
  });
  if (!running || !manager_.Running()) {
    *problem = "openbox did not take over the display (see " +
               (folder / "openbox-output.txt").string() + ")";
    return false;
  }
  // openbox names itself on the root before it has finished starting, and a window mapped in
  // between is never mapped at all (a game's window then waits for its MapNotify for ever). It is
  // ready once it frames and maps a window of ours: a probe, made anew until one is.
  Atom state = XInternAtom(display_, "WM_STATE", False);
  // Both halves are needed: WM_STATE is set by the window manager, while a window can become
  // viewable without one, because the server then maps it directly.
  auto managed = [&](Window probe) {
    return !ReadWindowProperty(display_, probe, "WM_STATE", state, 32, 2).empty() && IsMapped(probe);
  };
  // One round gives a probe 300 ms, then replaces it, since waiting longer on a probe mapped too
  // early would gain nothing. The 5 s are checked only between rounds, so the last one may run a
  // little past them.
  bool managing = WaitUntil(5s, [&] {
    Window probe = XCreateSimpleWindow(display_, root, 0, 0, 16, 16, 0, 0, 0);
    XMapWindow(display_, probe);
    XSync(display_, False);
    bool ready = WaitUntil(300ms, [&] { return managed(probe) || !manager_.Running(); });
    // Destroyed on success too, or the probe would stay on the desktop as one more window beside
    // the game's.
    XDestroyWindow(display_, probe);
    XSync(display_, False);
    return ready || !manager_.Running();
  });
  if (!managing || !manager_.Running()) {
    *problem = "openbox did not manage a window within 5 s (see " + (folder / "openbox-output.txt").string() + ")";
    return false;
  }
  return true;
}

// rgb goes to the server as a raw pixel value, which matches 0xRRGGBB on a TrueColor visual with
// red in the high byte.
Window Desktop::OpenWindow(int x, int y, int width, int height, unsigned long rgb) {
  int screen = DefaultScreen(display_);
  Window window = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y,
                                      static_cast<unsigned>(width), static_cast<unsigned>(height),
                                      0, 0, rgb);
  XStoreName(display_, window, "another program");
  XMapRaised(display_, window);
  XSync(display_, False);
  // XSync is not enough under a window manager: the server hands it the map request, and the
  // window appears only when the manager acts on it. The window is returned even if the 2 s run
  // out.
  WaitUntil(2s, [&] { return IsMapped(window); });
  return window;
}

void Desktop::CloseWindow(Window window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

// X refuses the focus to a window that is not viewable. That error is swallowed and the focus
// stays where it was, so map the window first.
void Desktop::Focus(Window window) {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  XSync(display_, False);
}

// The answer may also be None or PointerRoot, which are not windows.
Window Desktop::Focused() {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

void Desktop::Unmap(Window window) {
  XUnmapWindow(display_, window);
  XSync(display_, False);
}

void Desktop::Map(Window window) {
  XMapWindow(display_, window);
  XSync(display_, False);
}

// The request is a message to the root window, so without a window manager nothing happens and
// this returns false after the timeout. A window already unmapped or destroyed counts as minimised
// at once.
bool Desktop::Minimise(Window window, std::chrono::milliseconds timeout) {
  XIconifyWindow(display_, window, DefaultScreen(display_));
  XSync(display_, False);
  return WaitUntil(timeout, [&] { return !IsMapped(window); });
}

bool Desktop::Resize(Window window, int width, int height, std::chrono::milliseconds timeout) {
  int screenWidth = 0, screenHeight = 0;
  ScreenSize(&screenWidth, &screenHeight);
  // On a 1920x1080 screen a 640x480 window is put at (640, 300).
  XMoveResizeWindow(display_, window, (screenWidth - width) / 2, (screenHeight - height) / 2,
                    static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
  return WaitUntil(timeout, [&] {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.width == width &&
           attributes.height == height;
  });
}

// Only sends the request; the caller has to wait for the new geometry. As the action is "add" and
// not "toggle", asking twice leaves the window fullscreen.
void Desktop::AskFullscreen(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", False));
  event.xclient.data.l[3] = 2;  // asked for by the player, through a pager or task bar
  // The event goes to the root with the substructure masks because that is where a window manager
  // listens; sent to the window itself it would not reach the manager.
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display_, False);
}

void Desktop::ScreenSize(int* width, int* height) {
  *width = DisplayWidth(display_, DefaultScreen(display_));
  *height = DisplayHeight(display_, DefaultScreen(display_));
}

bool Desktop::IsMapped(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// A window manager may put a window inside a frame, so this climbs parent by parent until the next
// one is the root. None means the window vanished on the way.
Window Desktop::TopLevelOf(Window window) {
  Window root = DefaultRootWindow(display_);
  for (;;) {
    Window rootReturned = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &rootReturned, &parent, &children, &count) == 0) return None;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == None) return window;
    window = parent;
  }
}

bool Desktop::IsOnTop(Window window) {
  Window top = TopLevelOf(window);
  XWindowAttributes ours;
  if (top == None || XGetWindowAttributes(display_, top, &ours) == 0) return false;
  Window root = DefaultRootWindow(display_);
  Window rootReturned = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, root, &rootReturned, &parent, &children, &count) == 0) return false;
  // Bottom to top: whatever follows ours is above it, and hides it where the two overlap.
  bool above = false;
  bool hidden = false;
  for (unsigned int i = 0; i < count && !hidden; ++i) {
    if (children[i] == top) {
      above = true;
      continue;
    }
    XWindowAttributes other;
    // Skips windows below ours, those closed since the list was taken, unmapped ones, and
    // InputOnly ones, which draw nothing.
    if (!above || XGetWindowAttributes(display_, children[i], &other) == 0 ||
        other.map_state != IsViewable || other.c_class != InputOutput) {
      continue;
    }
    // Strict comparisons, so touching edges do not overlap: ours at x 0, 640 wide, is not hidden
    // by one starting at x 640.
    hidden = other.x < ours.x + ours.width && ours.x < other.x + other.width &&
             other.y < ours.y + ours.height && ours.y < other.y + other.height;
  }
  if (children != nullptr) XFree(children);
  // If the top-level window was not among the root's children, `above` is still false and so is
  // the answer.
  return above && !hidden;
}

Window Desktop::ActiveWindow() {
  std::string active =
      ReadWindowProperty(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW, 32, 1);
  long window = None;
  // Xlib hands out 32-bit format items as C longs, hence the size compared. A missing property has
  // another size and leaves None.
  if (active.size() == sizeof window) std::memcpy(&window, active.data(), sizeof window);
  return static_cast<Window>(window);
}

// The condition is asked before the clock, so even a zero timeout asks once, and a condition met
// during the last sleep still counts.
bool WaitUntil(std::chrono::milliseconds timeout, const std::function<bool()>& condition) {
  auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int CountLogLines(const fs::path& folder, const std::string& text) {
  int count = 0;
  for (const std::string& line : ReadLines(folder / "Log.txt")) {
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

// The whole log is counted anew each time, so `count` includes lines already there: with two
// present, pass 3 to wait for the next.
bool WaitForLogLines(const fs::path& folder, const std::string& text, int count,
                     std::chrono::milliseconds timeout) {
  return WaitUntil(timeout, [&] { return CountLogLines(folder, text) >= count; });
}

}  // namespace e2e
