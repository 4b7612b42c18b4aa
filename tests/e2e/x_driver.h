// x_driver.h -- a player's hands and eyes on the X server in $DISPLAY: find a window, point, click, type, look
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "picture.h"

namespace e2e {

// The client area in root-window coordinates.
struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A property's items as bytes (32-bit ones as Xlib's longs); empty when the window has none of
// that type and format.
std::string ReadWindowProperty(Display* display, Window window, const char* name, Atom type, int format,
                               long maxLongs);

class XDriver {
 public:
  XDriver();  // opens $DISPLAY; check ok()
  ~XDriver();
  XDriver(const XDriver&) = delete;
  XDriver& operator=(const XDriver&) = delete;

  bool ok() const { return display_ != nullptr && hasXTest_; }
  const std::string& problem() const { return problem_; }

  // Viewable top-level windows whose _NET_WM_NAME (UTF-8) is exactly `title`, also inside a
  // window manager's frame.
  std::vector<Window> FindWindows(const std::string& title);
  std::string NetWmName(Window window);
  // The pid SDL puts on its window (_NET_WM_PID); -1 when it has none.
  long WindowPid(Window window);
  WindowGeometry Geometry(Window window);
  bool Exists(Window window);

  // Pointer positions are client-area pixels of `window`.
  void MovePointer(Window window, int x, int y);
  void SetLeftButton(bool down);
  void SetKey(unsigned long keysym, bool down);

  Picture Capture(Window window);  // empty when the window cannot be read
  // What the window manager sends when the close button is pressed.
  bool SendDeleteWindow(Window window);

 private:
  // The items of the window's property that has this type and format (8, 16 or 32; Xlib hands
  // 32-bit items over as longs), reading at most maxLongs 32-bit units; empty when it has none.
  std::string ReadProperty(Window window, const char* name, Atom type, int format, long maxLongs);
  void CollectWindows(Window parent, const std::string& title, std::vector<Window>* found,
                      int depth);

  Display* display_ = nullptr;
  bool hasXTest_ = false;
  std::string problem_;
};

}  // namespace e2e
