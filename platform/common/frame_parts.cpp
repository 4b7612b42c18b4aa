// frame_parts.cpp -- where each frame's time goes outside the wait for the next one, summed up in Log.txt
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/backend.h"
#include "platform/common/shared.h"
#include "platform/system.h"

// The process's CPU over a run moves with whatever else the machine does; a part of a frame,
// timed on the clock between two calls the game makes anyway, moves less, though a busy machine
// still shows in it (a tenth either way from one run to the next). The game's own
// work is what its update, draws and composing take beyond the baseline's (bench/baseline,
// which makes the same calls): those parts never wait. Presenting and the events do (for the
// X server), so their times are not CPU.

namespace {

constexpr int kKeptFrames = 1024;  // the last seventeen seconds
constexpr int kLongestNs = 1'000'000'000;  // a part longer than a second is kept as one second

const char* const kPartNames[kFrameParts] = {"update and draws", "composing", "presenting", "events"};

std::array<std::array<std::int32_t, kKeptFrames>, kFrameParts> kept{};
long long startNs[kFrameParts];        // -1: the part is not under way
std::int32_t thisFrame[kFrameParts];  // -1: not timed in this frame yet
long long framesKept = 0;

void ForgetThisFrame() {
  for (std::int32_t& ns : thisFrame) ns = -1;
}

}  // namespace

void ResetFrameParts() {
  for (long long& ns : startNs) ns = -1;
  ForgetThisFrame();
  framesKept = 0;
}

void StartFramePart(FramePart part) { startNs[part] = ClockNs(); }

void EndFramePart(FramePart part) {
  if (startNs[part] < 0) return;
  thisFrame[part] = static_cast<std::int32_t>(std::min<long long>(ClockNs() - startNs[part], kLongestNs));
  startNs[part] = -1;
  if (part != kEvents) return;
  // The events end a frame: one with every part timed is kept.
  if (std::none_of(thisFrame, thisFrame + kFrameParts, [](std::int32_t ns) { return ns < 0; })) {
    int slot = static_cast<int>(framesKept % kKeptFrames);
    for (int p = 0; p < kFrameParts; ++p) kept[p][slot] = thisFrame[p];
    ++framesKept;
  }
  ForgetThisFrame();
}

void LogFrameParts() {
  int count = static_cast<int>(std::min<long long>(framesKept, kKeptFrames));
  if (count == 0) return;
  // The slowest hundredth (the frame that loaded the pictures, a moment the machine was busy)
  // left out of the mean; the rest are the frames as they come, cold caches and all.
  int fastest = std::max(1, count - count / 100);
  double mean[kFrameParts];
  double median[kFrameParts];
  for (int part = 0; part < kFrameParts; ++part) {
    std::int32_t* first = kept[part].data();
    std::sort(first, first + count);
    long long sum = 0;
    for (int i = 0; i < fastest; ++i) sum += first[i];
    mean[part] = static_cast<double>(sum) / fastest / 1000.0;
    median[part] = first[count / 2] / 1000.0;
  }
  WriteLog("frame parts over the last %d frames, mean of the fastest 99%% (median): "
           "%s %.1f (%.1f) us, %s %.1f (%.1f) us, %s %.1f (%.1f) us, %s %.1f (%.1f) us",
           count, kPartNames[0], mean[0], median[0], kPartNames[1], mean[1], median[1],
           kPartNames[2], mean[2], median[2], kPartNames[3], mean[3], median[3]);
}
