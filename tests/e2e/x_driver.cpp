// x_driver.cpp -- Xlib and XTest behind XDriver
#include "x_driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>

namespace e2e {

namespace {

// Windows come and go while the tree is walked (the game starting or quitting): an error on
// one of them only means it is gone, so errors are counted, never fatal.
int xErrors = 0;
// Replaces Xlib's default handler, which would print the error and end the process. Once it
// returns, the failed call reports failure through its own result, a zero status or a null image,
// and the methods below test that.
int CountError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

// The shift and width of a channel mask, to pull 8 bits out of a pixel of any visual.
Rgb Decode(unsigned long pixel, const XImage* image) {
  auto channel = [pixel](unsigned long mask) -> std::uint8_t {
    // A zero mask has no set bit for the loop below to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    // The mask moved down to bit 0 is the channel's largest value, so the scaling maps it to 255.
    // For mask 0xF800 the shift is 11 and bits is 31; a channel value of 16 gives 16 * 255 / 31 =
    // 131.
    unsigned long bits = mask >> shift;
    unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(value * 255 / bits);
  };
  return {channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
}

// How deep a window manager may nest a program's window in its frames.
constexpr int kFrameDepth = 3;

}  // namespace

XDriver::XDriver() {
  // The handler belongs to the whole process, not to one connection, and it stays set after this
  // object is gone.
  XSetErrorHandler(CountError);
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    problem_ = "cannot open the X display (is DISPLAY set?)";
    return;
  }
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  // The call demands the four out-parameters; only its answer is used. Without XTEST the display
  // stays open, but ok() is false.
  hasXTest_ = XTestQueryExtension(display_, &event, &error, &major, &minor) == True;
  if (!hasXTest_) problem_ = "the X server has no XTEST extension";
}

XDriver::~XDriver() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::string ReadWindowProperty(Display* display, Window window, const char* name, Atom type, int format,
                               long maxLongs) {
  // True means look up only: a name nobody has interned gives None, and then no window can carry
  // the property.
  Atom property = XInternAtom(display, name, True);
  Atom actualType = None;
  int actualFormat = 0;
  unsigned long items = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::string bytes;
  // Success alone is not enough: a property of another type also returns Success, with the actual
  // type and no items, and an absent one gives type None.
  if (property != None &&
      XGetWindowProperty(display, window, property, 0, maxLongs, False, type, &actualType,
                         &actualFormat, &items, &remaining, &data) == Success &&
      data != nullptr && actualType == type && actualFormat == format) {
    // Xlib hands 32-bit items over as longs.
    size_t itemBytes = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
    bytes.assign(reinterpret_cast<const char*>(data), items * itemBytes);
  }
  // Outside the branch above, because a buffer may come back even when type or format did not
  // match.
  if (data != nullptr) XFree(data);
  return bytes;
}

std::string XDriver::ReadProperty(Window window, const char* name, Atom type, int format, long maxLongs) {
  return ReadWindowProperty(display_, window, name, type, format, maxLongs);
}

std::string XDriver::NetWmName(Window window) {
  // 1024 units of 32 bits allow a title of 4096 bytes; a longer one is cut and would not compare
  // equal.
  return ReadProperty(window, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False), 8, 1024);
}

long XDriver::WindowPid(Window window) {
  std::string bytes = ReadProperty(window, "_NET_WM_PID", XA_CARDINAL, 32, 1);
  long pid = -1;
  // Exactly one item fills a long; any other size, such as the empty string for a missing
  // property, leaves -1.
  if (bytes.size() == sizeof pid) std::memcpy(&pid, bytes.data(), sizeof pid);
  return pid;
}

// Walks the tree depth first and appends matches to `found`. The root's children are depth 0 and
// the descent stops after depth 3, so a match has at most three windows between it and the root.
// Below a match it does not look further.
void XDriver::CollectWindows(Window parent, const std::string& title, std::vector<Window>* found,
                             int depth) {
  Window root = None;
  Window up = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display_, parent, &root, &up, &children, &count) == 0) return;
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // The child may have gone since XQueryTree listed it.
    if (XGetWindowAttributes(display_, children[i], &attributes) == 0) continue;
    // Viewable means mapped with all ancestors mapped, so nothing under a skipped window could
    // count either.
    if (attributes.map_state != IsViewable) continue;
    if (NetWmName(children[i]) == title) {
      found->push_back(children[i]);
    } else if (depth < kFrameDepth) {
      CollectWindows(children[i], title, found, depth + 1);  // a window manager's frame
    }
  }
  if (children != nullptr) XFree(children);
}

std::vector<Window> XDriver::FindWindows(const std::string& title) {
  std::vector<Window> found;
  if (display_ == nullptr) return found;
  // Without a window manager the game's window is a child of the root itself; a case that
  // starts one finds it inside the manager's frame.
  CollectWindows(DefaultRootWindow(display_), title, &found, 0);
  return found;
}

bool XDriver::Exists(Window window) {
  XWindowAttributes attributes;
  return display_ != nullptr && XGetWindowAttributes(display_, window, &attributes) != 0;
}

WindowGeometry XDriver::Geometry(Window window) {
  WindowGeometry geometry;
  XWindowAttributes attributes;
  // A window that is gone yields the zero geometry, which Capture takes as nothing to read.
  if (display_ == nullptr || XGetWindowAttributes(display_, window, &attributes) == 0) {
    return geometry;
  }
  Window child = None;
  // The x and y in the attributes are relative to the parent, possibly a frame, so the client
  // area's origin is translated to the root instead.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &geometry.x,
                        &geometry.y, &child);
  geometry.width = attributes.width;
  geometry.height = attributes.height;
  return geometry;
}

void XDriver::MovePointer(Window window, int x, int y) {
  WindowGeometry at = Geometry(window);
  // XTest moves in root coordinates: for a window at (640, 300), the point (400, 150) becomes
  // (1040, 450). The last argument is a delay, and CurrentTime is 0, so there is none.
  XTestFakeMotionEvent(display_, DefaultScreen(display_), at.x + x, at.y + y, CurrentTime);
  // Sends the request and waits until the server has handled it, so that a press after this lands
  // at the new position.
  XSync(display_, False);
}

// Names no window: the press goes to wherever the pointer is, so MovePointer comes first.
void XDriver::SetLeftButton(bool down) {
  XTestFakeButtonEvent(display_, Button1, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void XDriver::SetKey(unsigned long keysym, bool down) {
  // XTest presses keys by keycode, which depends on the server's keyboard map. The event goes to
  // the window with the focus.
  KeyCode code = XKeysymToKeycode(display_, keysym);
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  XSync(display_, False);
}

Picture XDriver::Capture(Window window) {
  WindowGeometry at = Geometry(window);
  if (at.width <= 0 || at.height <= 0) return {};
  // The server refuses a window that is not viewable or reaches past the screen's edge; the image
  // is then null.
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(at.width),
                            static_cast<unsigned>(at.height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  Picture picture(at.width, at.height);
  for (int y = 0; y < at.height; ++y) {
    for (int x = 0; x < at.width; ++x) picture.Set(x, y, Decode(XGetPixel(image, x, y), image));
  }
  // Frees the pixel data along with the structure.
  XDestroyImage(image);
  return picture;
}

bool XDriver::SendDeleteWindow(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty mask the event goes to the client that created the window. A nonzero status says
  // only that the request could be encoded, not that the program received it or will quit.
  Status sent = XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
  return sent != 0;
}

}  // namespace e2e
