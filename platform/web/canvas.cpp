// canvas.cpp -- the page's canvas: the frame the drawing core finished, put into it where it changed
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include "platform/backend.h"
#include "platform/soft/core.h"
#include "platform/system.h"
#include "platform/web/backend.h"

namespace {

int screenWidth = 0;
int screenHeight = 0;
std::vector<std::uint32_t> rgba;  // the frame on the canvas, in its byte order: R G B A
std::vector<std::uint32_t> row;   // one row of the new frame in that order
bool shownOnce = false;

// 0xAARRGGBB words (bytes B G R A in memory) to opaque R G B A bytes.
void ToCanvasOrder(const std::uint32_t* in, std::uint32_t* out, int n) {
  int x = 0;
#ifdef __wasm_simd128__
  const v128_t opaque = wasm_i32x4_splat(static_cast<int>(0xFF000000u));
  for (; x + 4 <= n; x += 4) {
    v128_t p = wasm_v128_load(in + x);
    p = wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    wasm_v128_store(out + x, wasm_v128_or(p, opaque));
  }
#endif
  for (; x < n; ++x) {
    std::uint32_t p = in[x];
    out[x] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
  }
}

}  // namespace

bool VideoOpen(const char* title, int width, int height, const char** why) {
  WebSetTitle(title);
  SetPlayfieldSize(width, height);
  if (WebCanvasOpen(width, height) == 0) {
    WriteLog("cannot draw: the page has no canvas with a 2D context");
    *why = "the page has no canvas to draw on";
    return false;
  }
  if (!CreateBackBuffer(width, height)) {
    *why = "no memory for the back buffer";
    return false;
  }
  screenWidth = width;
  screenHeight = height;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  row.assign(static_cast<size_t>(width), 0);
  shownOnce = false;
  WebInputInstall();
  return true;
}

void VideoClose() {
  DestroyBackBuffer();
  std::vector<std::uint32_t>().swap(rgba);
  std::vector<std::uint32_t>().swap(row);
}

void VideoShow(const Surface& frame, const Rect* changed, int changedCount) {
  if (frame.width == screenWidth && frame.height == screenHeight) {
    // What the core says may have changed is turned into the canvas's byte order; of that, only
    // the box round the pixels that really differ from the frame before goes into the canvas
    // (the background is drawn anew every frame, yet most of it stays the same). A frame like
    // the one before costs the browser nothing to show.
    for (int i = 0; i < changedCount; ++i) {
      const Rect& box = changed[i];
      Rect moved = {box.x1, box.y1, box.x0, box.y0};  // empty until a pixel differs
      int width = box.x1 - box.x0;
      for (int y = box.y0; y < box.y1; ++y) {
        const std::uint32_t* in = frame.pixels + static_cast<size_t>(y) * frame.pitch + box.x0;
        std::uint32_t* out = rgba.data() + static_cast<size_t>(y) * screenWidth + box.x0;
        ToCanvasOrder(in, row.data(), width);
        if (std::memcmp(row.data(), out, static_cast<size_t>(width) * 4) == 0) continue;
        int first = 0;
        while (row[first] == out[first]) ++first;
        int last = width - 1;
        while (row[last] == out[last]) --last;
        std::memcpy(out + first, row.data() + first, static_cast<size_t>(last - first + 1) * 4);
        moved = {std::min(moved.x0, box.x0 + first), std::min(moved.y0, y),
                 std::max(moved.x1, box.x0 + last + 1), std::max(moved.y1, y + 1)};
      }
      if (IsEmpty(moved)) continue;
      WebCanvasPresent(rgba.data(), screenWidth, screenHeight, moved.x0, moved.y0,
                       moved.x1 - moved.x0, moved.y1 - moved.y0);
    }
  }
  if (!shownOnce) {
    shownOnce = true;
    // The page's clock starts when it was opened: this is the wait a player sees.
    WriteLog("first frame on the canvas %.1f ms after the page was opened", WebNowMs());
    WebFirstFrameShown();
  }
}

// The canvas keeps what was put into it.
void VideoShowAgain() {}
