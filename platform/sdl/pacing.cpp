// pacing.cpp -- PresentFrame: shows the back buffer and holds the game at exactly 60 frames/s
#include <time.h>

#include <cerrno>

#include "platform/sdl/backend.h"
#include "platform/system.h"

// Every speed in the game counts frames, so the frame rate is the game's clock. It is kept by
// absolute deadlines on CLOCK_MONOTONIC, never by the display: a 144 Hz monitor must not
// speed the game up and Xvfb has no retrace at all. The renderer is therefore created without
// vsync. Even a 60 Hz display would be a second clock running at 59.94 or 60.02 Hz beside ours,
// and the two would beat against each other, now and then costing a whole frame; the price of
// the timer alone is possible tearing, which a compositing desktop hides anyway.

namespace {

constexpr long long kNsPerSecond = 1'000'000'000;
constexpr long long kFramesPerSecond = 60;
constexpr long long kMaxLagFrames = 4;  // further behind than this, the clock resynchronises

long long initStartNs = 0;      // top of PlatformInit
long long baseNs = 0;           // deadline k lies at baseNs + k / 60 s
long long framesSinceBase = 0;  // k of the last deadline
long long firstPresentNs = 0;
long long pausedNs = 0;  // time spent inactive since the first frame, left out of the rate
long long pauseStartNs = 0;
long long framesPresented = 0;
long long endOfRunNs = 0;  // top of PlatformShutdown: the time taken by shutting down is no frame

long long DeadlineNs(long long k) { return baseNs + k * kNsPerSecond / kFramesPerSecond; }

void SleepUntil(long long deadlineNs) {
  timespec until;
  until.tv_sec = static_cast<time_t>(deadlineNs / kNsPerSecond);
  until.tv_nsec = static_cast<long>(deadlineNs % kNsPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace

long long MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void MarkStartOfInit() {
  initStartNs = MonotonicNs();
  framesPresented = 0;
  pausedNs = 0;
}

void PresentFrame() {
  CountFramePresented();
  EndFramePart(kUpdateAndDraws);
  SDL_Renderer* renderer = MainRenderer();
  if (renderer == nullptr) return;
  StartFramePart(kComposing);
  ShowBackBuffer();
  EndFramePart(kComposing);
  StartFramePart(kPresenting);
  SDL_RenderPresent(renderer);
  EndFramePart(kPresenting);
  KeepFrameClock();
}

void KeepFrameClock() {
  long long now = MonotonicNs();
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
  if (now < deadline) SleepUntil(deadline);
}

void ShowLastFrameAgain() {
  SDL_Renderer* renderer = MainRenderer();
  if (renderer == nullptr || framesPresented == 0) return;
  // Between a present and the next frame's first draw the back buffer still holds that frame.
  ShowBackBuffer();
  SDL_RenderPresent(renderer);
}

void PausePacing() { pauseStartNs = MonotonicNs(); }

void ResumePacing() {
  long long now = MonotonicNs();
  if (framesPresented > 0) pausedNs += now - pauseStartNs;
  baseNs = now;
  framesSinceBase = 0;
}

void MarkEndOfRun() { endOfRunNs = MonotonicNs(); }

void LogFrameStatistics() {
  double seconds = 0.0;
  if (framesPresented > 0) {
    seconds = static_cast<double>(endOfRunNs - firstPresentNs - pausedNs) / 1e9;
  }
  double rate = seconds > 0.0 ? static_cast<double>(framesPresented) / seconds : 0.0;
  WriteLog("presented %lld frames in %.2f s (%.2f fps)", framesPresented, seconds, rate);
}
