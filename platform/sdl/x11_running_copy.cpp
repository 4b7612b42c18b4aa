// x11_running_copy.cpp -- the running copy's window: noted in the lock file, brought to the front by a refused copy
#include <X11/Xatom.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/posix/lock_file.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/x11_manager.h"
#include "platform/system.h"

// A player who starts the game a second time wants to see the first: the refused copy opens
// the X display itself (no SDL video, so it is gone within milliseconds) and asks the window
// manager to activate the running copy's window, which un-minimises and raises it. Without a
// window manager it maps, raises and focuses the window itself.

namespace {

constexpr char kNoteFormat[] = "x11 window 0x%lx pid %d display %s\n";

// ":0" and ":0.0" are the same server: the screen number after the last colon's dot is left out.
void ServerName(const char* display, char* out, size_t size) {
  std::snprintf(out, size, "%s", display != nullptr ? display : "");
  char* colon = std::strrchr(out, ':');
  if (colon == nullptr) return;
  char* dot = std::strchr(colon, '.');
  if (dot != nullptr) *dot = '\0';
}

int xErrors = 0;
int CountXError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

// How the window came to the front (*raised), or why it did not: for the log.
const char* Raise(Display* display, Window window, int pid, bool* raised) {
  *raised = false;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return "its window is gone";
  unsigned long windowPid = 0;
  if (!ReadLongProperty(display, window, "_NET_WM_PID", XA_CARDINAL, &windowPid) ||
      windowPid != static_cast<unsigned long>(pid)) {
    return "the window noted is not the running copy's";
  }
  Window root = attributes.root;
  if (ManagerSupports(display, root, "_NET_ACTIVE_WINDOW")) {
    // Source 2: a direct request of the player's, which the manager does not weigh against
    // focus stealing; it un-minimises the window, raises it and gives it the focus.
    AskWindowManager(display, root, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime, None, 0);
    *raised = true;
    return "asked the window manager to activate it";
  }
  XMapRaised(display, window);
  XSync(display, False);
  // Mapped by now (nobody redirects the map); focus on an unviewable window would only be an error.
  if (XGetWindowAttributes(display, window, &attributes) != 0 &&
      attributes.map_state == IsViewable) {
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  }
  *raised = true;
  return "mapped, raised and focused it";
}

}  // namespace

void NoteWindowInLock() {
  Display* display = nullptr;
  Window window = 0;
  if (!MainX11Window(&display, &window)) return;  // not an X11 window: a second copy only exits
  char note[512];
  std::snprintf(note, sizeof note, kNoteFormat, static_cast<unsigned long>(window), static_cast<int>(getpid()),
                DisplayString(display));
  WriteLockNote(note);
}

bool RaiseRunningCopy() {
  const char* note = HolderNote();
  unsigned long window = 0;
  int pid = 0;
  char noted[256] = "";
  // Only a whole line counts: the holder may be writing it this very moment.
  if (note == nullptr || std::strchr(note, '\n') == nullptr ||
      std::sscanf(note, "x11 window 0x%lx pid %d display %255[^\n]", &window, &pid, noted) != 3) {
    WriteLog("the running copy has noted no window yet: not raised");
    return false;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    WriteLog("cannot open the X display: the running copy is not raised");
    return false;
  }
  char ours[256];
  char theirs[256];
  ServerName(DisplayString(display), ours, sizeof ours);
  ServerName(noted, theirs, sizeof theirs);
  if (std::strcmp(ours, theirs) != 0) {
    WriteLog("the running copy is on display %s, not %s: not raised", noted, DisplayString(display));
    XCloseDisplay(display);
    return false;
  }
  // A window that went away meanwhile is an X error, not the end of this copy.
  XErrorHandler previous = XSetErrorHandler(CountXError);
  xErrors = 0;
  bool raised = false;
  const char* outcome = Raise(display, static_cast<Window>(window), pid, &raised);
  XSync(display, False);
  XSetErrorHandler(previous);
  WriteLog("running copy's window 0x%lx: %s%s", window, outcome,
           xErrors > 0 ? " (the X server reported errors)" : "");
  XCloseDisplay(display);
  return raised && xErrors == 0;
}
