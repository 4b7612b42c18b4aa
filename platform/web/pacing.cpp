// pacing.cpp -- ClearScreen and PresentFrame: the frame shown on the canvas, and the frame statistics
#include <cstdint>
#include <vector>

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
long long framesBegun = 0;
long long framesPresented = 0;

}  // namespace

void MarkStartOfInit() {
  initStartMs = WebNowMs();
  framesBegun = 0;
  framesPresented = 0;
  pausedMs = 0.0;
}

bool CreateScreen(int width, int height) {
  if (WebCanvasOpen(width, height) == 0) {
    WriteLog("cannot draw: the page has no canvas with a 2D context");
    return false;
  }
  screenWidth = width;
  screenHeight = height;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  return true;
}

void DestroyScreen() { std::vector<std::uint32_t>().swap(rgba); }

long long FrameIndex() { return framesBegun; }

void ClearScreen() {
  ++framesBegun;
  ClearBackBuffer();
}

// argb: 0xAARRGGBB words, `pitch` of them a row; shown opaque.
void ShowPixels(const std::uint32_t* argb, int width, int height, int pitch) {
  if (rgba.empty() || width != screenWidth || height != screenHeight) return;
  std::uint32_t* out = rgba.data();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = argb + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = row[x];
      out[x] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
    out += width;
  }
  WebCanvasPresent(rgba.data(), width, height);
}

void PresentFrame() {
  ShowBackBuffer();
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
