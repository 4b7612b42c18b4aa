// screen.cpp -- VideoShow and VideoShowAgain: the drawing core's frame put into the client area with StretchDIBits, fitted and scaled
#include "platform/backend.h"
#include "platform/common/scale_frame.h"
#include "platform/common/viewport.h"
#include "platform/soft/core.h"
#include "platform/system.h"
#include "platform/win32/backend.h"

// The core draws into a buffer of its own; each frame only the rectangles it says changed go to
// the window, at a whole-number scale straight from that buffer (sharp, nearest pixel), at any
// other through the shared frame scale's picture of the playfield's size in the window. A new
// size, an exposure or full screen repaints the whole client area, the black bars round the
// playfield included.

namespace {

HWND target = nullptr;  // the window shown in
Surface shown;         // the core's back buffer as last shown; no pixels before the first frame
int fieldWidth = 0;    // the playfield, 640 x 480
int fieldHeight = 0;
int clientWidth = 0;
int clientHeight = 0;
Viewport viewport;
int wholeScale = 0;    // pixels of the window per playfield pixel; 0 when the scale is a fraction
bool repaint = true;   // the whole client area is due
FrameScale scale;
BITMAPINFO info = {};  // a top-down 32-bit DIB: its width and height set for each copy

void Copy(HDC dc, int x, int y, int width, int height, const std::uint32_t* first, int pitch, int sourceX,
          int sourceWidth, int sourceHeight) {
  info.bmiHeader.biWidth = pitch;
  info.bmiHeader.biHeight = -sourceHeight;  // negative: top-down, row 0 first
  StretchDIBits(dc, x, y, width, height, sourceX, 0, sourceWidth, sourceHeight, first, &info, DIB_RGB_COLORS,
                SRCCOPY);
}

// One changed rectangle of the frame into the window. Each copy starts at the rectangle's first
// row, so that no DIB's row order has to be reckoned with.
void Show(HDC dc, const Rect& r) {
  if (viewport.width <= 0 || shown.pixels == nullptr) return;
  if (wholeScale > 0) {
    Copy(dc, viewport.x + r.x0 * wholeScale, viewport.y + r.y0 * wholeScale, (r.x1 - r.x0) * wholeScale,
         (r.y1 - r.y0) * wholeScale, shown.pixels + static_cast<size_t>(r.y0) * shown.pitch, shown.pitch, r.x0,
         r.x1 - r.x0, r.y1 - r.y0);
    return;
  }
  Rect d = ScaledArea(scale, r);
  if (IsEmpty(d)) return;
  Surface into = ScaledPicture(&scale);
  ScaleFrame(&scale, shown, d, into);
  Copy(dc, viewport.x + d.x0, viewport.y + d.y0, d.x1 - d.x0, d.y1 - d.y0,
       into.pixels + static_cast<size_t>(d.y0) * into.pitch, into.pitch, d.x0, d.x1 - d.x0, d.y1 - d.y0);
}

void PaintBars(HDC dc) {
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT bars[] = {
      {0, 0, clientWidth, viewport.y},
      {0, viewport.y + viewport.height, clientWidth, clientHeight},
      {0, viewport.y, viewport.x, viewport.y + viewport.height},
      {viewport.x + viewport.width, viewport.y, clientWidth, viewport.y + viewport.height},
  };
  for (const RECT& bar : bars) {
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, black);
  }
}

}  // namespace

bool CreateScreen(HWND window, int width, int height) {
  if (!CreateBackBuffer(width, height)) {
    WriteLog("cannot create the back buffer");
    return false;
  }
  target = window;
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;  // the core's 0xFFRRGGBB is a 32-bit DIB's BGRX in memory
  info.bmiHeader.biCompression = BI_RGB;
  fieldWidth = width;
  fieldHeight = height;
  clientWidth = clientHeight = 0;
  shown = Surface();
  repaint = true;
  return true;
}

void DestroyScreen() {
  DestroyBackBuffer();
  shown = Surface();
  scale = FrameScale();
  target = nullptr;
}

void NoteClientSize(int width, int height) {
  if (width == clientWidth && height == clientHeight) return;
  clientWidth = width;
  clientHeight = height;
  viewport = FitPlayfield(width, height, fieldWidth, fieldHeight);
  wholeScale = WholeScale(viewport, fieldWidth, fieldHeight) ? viewport.width / fieldWidth : 0;
  if (wholeScale == 0 && viewport.width > 0 &&
      !PrepareFrameScale(&scale, fieldWidth, fieldHeight, viewport.width, viewport.height)) {
    WriteLog("no memory to scale the playfield to %dx%d: shown unfiltered", viewport.width, viewport.height);
    wholeScale = 1;
  }
  repaint = true;
}

void ClientToPlayfield(int x, int y, int* playfieldX, int* playfieldY) {
  WindowToPlayfield(viewport, clientWidth, clientHeight, fieldWidth, fieldHeight, x, y, playfieldX, playfieldY);
}

void PaintWholeFrame(HDC dc) {
  if (dc == nullptr) return;
  SetStretchBltMode(dc, COLORONCOLOR);  // whole-number scales: each pixel a sharp square
  PaintBars(dc);
  if (shown.pixels == nullptr) {
    // Before the first frame: black, as the game's first frame begins.
    RECT field = {viewport.x, viewport.y, viewport.x + viewport.width, viewport.y + viewport.height};
    FillRect(dc, &field, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  Show(dc, {0, 0, shown.width, shown.height});
  repaint = false;
}

// The window's device context is taken for each frame, not kept: a kept one may keep the clip of
// the last WM_PAINT as well.
void VideoShow(const Surface& frame, const Rect* changed, int changedCount) {
  shown = frame;
  HDC dc = target != nullptr ? GetDC(target) : nullptr;
  if (dc == nullptr) return;
  if (repaint) {
    PaintWholeFrame(dc);
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);
    for (int i = 0; i < changedCount; ++i) Show(dc, changed[i]);
  }
  ReleaseDC(target, dc);
}

void VideoShowAgain() {
  HDC dc = target != nullptr ? GetDC(target) : nullptr;
  if (dc == nullptr) return;
  PaintWholeFrame(dc);
  ReleaseDC(target, dc);
}
