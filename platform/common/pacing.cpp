// pacing.cpp -- PresentFrame: the finished frame shown, the game held at exactly 60 frames/s, and the frame statistics
#include "platform/backend.h"
#include "platform/common/shared.h"
#include "platform/soft/core.h"
#include "platform/system.h"

// Every speed in the game counts frames, so the frame rate is the game's clock. It is kept by
// absolute deadlines on the backend's monotonic clock, never by the display: a 144 Hz monitor
// must not speed the game up and Xvfb has no retrace at all. Even a 60 Hz display would be a
// second clock running at 59.94 or 60.02 Hz beside ours, and the two would beat against each
// other, now and then costing a whole frame; the price of the timer alone is possible tearing,
// which a compositing desktop hides anyway. The browser paces its frames itself (its animation
// frames): its ClockSleepUntil returns at once, and the statistics here count the same.

namespace {

constexpr long long kNsPerSecond = 1'000'000'000;
constexpr long long kFramesPerSecond = 60;
constexpr long long kMaxLagFrames = 4;  // further behind than this, the clock resynchronises

long long initStartNs = 0;      // top of PlatformInit
long long baseNs = 0;           // deadline k lies at baseNs + k / 60 s
long long framesSinceBase = 0;  // k of the last deadline
long long firstPresentNs = 0;
long long pausedNs = 0;  // time spent standing still since the first frame, left out of the rate
long long pauseStartNs = 0;
long long framesPresented = 0;
long long endOfRunNs = 0;  // top of PlatformShutdown: the time taken by shutting down is no frame

long long DeadlineNs(long long k) { return baseNs + k * kNsPerSecond / kFramesPerSecond; }

}  // namespace

void MarkStartOfInit() {
  initStartNs = ClockNs();
  framesPresented = 0;
  pausedNs = 0;
}

void PresentFrame() {
  CountFramePresented();
  EndFramePart(kUpdateAndDraws);
  StartFramePart(kComposing);
  const Rect* changed = nullptr;
  int changedCount = 0;
  const Surface* frame = FinishFrame(&changed, &changedCount);
  EndFramePart(kComposing);
  if (frame == nullptr) return;  // no back buffer: nothing was opened
  StartFramePart(kPresenting);
  VideoShow(*frame, changed, changedCount);
  EndFramePart(kPresenting);
  KeepFrameClock();
}

void KeepFrameClock() {
  long long now = ClockNs();
  if (framesPresented == 0) {
    firstPresentNs = now;
    baseNs = now;
    framesSinceBase = 0;
    WriteLog("first frame presented %.1f ms after start-up",
             static_cast<double>(now - initStartNs) / 1e6);
  }
  ++framesPresented;
  ++framesSinceBase;
  long long deadline = DeadlineNs(framesSinceBase);
  if (now - deadline > kMaxLagFrames * kNsPerSecond / kFramesPerSecond) {
    // A stall (a slow load, the machine busy): take up the beat from now instead of racing
    // through the missed frames.
    baseNs = now;
    framesSinceBase = 0;
    return;
  }
  if (now < deadline) ClockSleepUntil(deadline);
}

void ShowLastFrameAgain() {
  if (framesPresented > 0) VideoShowAgain();
}

void PausePacing() { pauseStartNs = ClockNs(); }

void ResumePacing() {
  long long now = ClockNs();
  if (framesPresented > 0) pausedNs += now - pauseStartNs;
  baseNs = now;
  framesSinceBase = 0;
}

void MarkEndOfRun() { endOfRunNs = ClockNs(); }

void LogFrameStatistics() {
  double seconds = 0.0;
  if (framesPresented > 0) {
    seconds = static_cast<double>(endOfRunNs - firstPresentNs - pausedNs) / 1e9;
  }
  double rate = seconds > 0.0 ? static_cast<double>(framesPresented) / seconds : 0.0;
  WriteLog("presented %lld frames in %.2f s (%.2f fps)", framesPresented, seconds, rate);
}
