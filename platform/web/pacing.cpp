// pacing.cpp -- PresentFrame: the frame the drawing core finished, shown on the canvas, and the frame statistics
#include <cstdint>
#include <vector>

#include "platform/soft/core.h"
#include "platform/system.h"
#include "platform/web/backend.h"

// The 60 Hz clock itself is the loop in main.cpp: PresentFrame only shows the frame.

namespace {

int screenWidth = 0;
int screenHeight = 0;
std::vector<std::uint32_t> rgba;  // the frame in the canvas's byte order, R G B A

double initStartMs = 0.0;
double firstPresentMs = 0.0;
double pausedMs = 0.0;
double pauseStartMs = 0.0;
long long framesPresented = 0;

}  // namespace

void MarkStartOfInit() {
  initStartMs = WebNowMs();
  framesPresented = 0;
  pausedMs = 0.0;
}

bool CreateScreen(int width, int height) {
  if (WebCanvasOpen(width, height) == 0) {
    WriteLog("cannot draw: the page has no canvas with a 2D context");
    return false;
  }
  if (!CreateBackBuffer(width, height)) return false;
  screenWidth = width;
  screenHeight = height;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  return true;
}

void DestroyScreen() {
  DestroyBackBuffer();
  std::vector<std::uint32_t>().swap(rgba);
}

long long FrameIndex() { return framesPresented; }

void PresentFrame() {
  const Rect* changed = nullptr;
  int changedCount = 0;
  const Surface* frame = FinishFrame(&changed, &changedCount);
  if (frame != nullptr && frame->width == screenWidth && frame->height == screenHeight) {
    // Only what changed since the frame before is turned into the canvas's byte order and put in.
    for (int i = 0; i < changedCount; ++i) {
      const Rect& box = changed[i];
      for (int y = box.y0; y < box.y1; ++y) {
        const std::uint32_t* in = frame->pixels + static_cast<size_t>(y) * frame->pitch;
        std::uint32_t* out = rgba.data() + static_cast<size_t>(y) * screenWidth;
        for (int x = box.x0; x < box.x1; ++x) {
          std::uint32_t p = in[x];
          out[x] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
      }
      WebCanvasPresent(rgba.data(), screenWidth, screenHeight, box.x0, box.y0, box.x1 - box.x0,
                       box.y1 - box.y0);
    }
  }
  double now = WebNowMs();
  if (framesPresented == 0) {
    firstPresentMs = now;
    // The page's clock starts when it was opened: this is the wait a player sees.
    WriteLog("first frame presented %.1f ms after start-up, %.1f ms after the page was opened",
             now - initStartMs, now);
  }
  ++framesPresented;
}

void PausePacing() { pauseStartMs = WebNowMs(); }

void ResumePacing() {
  if (framesPresented > 0) pausedMs += WebNowMs() - pauseStartMs;
}

void LogFrameStatistics() {
  double seconds = framesPresented > 0 ? (WebNowMs() - firstPresentMs - pausedMs) / 1000.0 : 0.0;
  double rate = seconds > 0.0 ? static_cast<double>(framesPresented) / seconds : 0.0;
  WriteLog("presented %lld frames in %.2f s (%.2f fps)", framesPresented, seconds, rate);
}
