// clock.cpp -- ClockNs and ClockSleepUntil: the performance counter, and Sleep with the system timer at 1 ms
#include <windows.h>
// The headers below need windows.h first.
#include <mmsystem.h>

#include "platform/backend.h"
#include "platform/win32/backend.h"

namespace {

constexpr long long kNsPerSecond = 1'000'000'000;
constexpr long long kNsPerMs = 1'000'000;
bool finePacing = false;

long long Frequency() {
  static const long long frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return frequency;
}

}  // namespace

long long ClockNs() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  long long f = Frequency();
  // In two parts, so that a counter of many days does not overflow.
  return count.QuadPart / f * kNsPerSecond + count.QuadPart % f * kNsPerSecond / f;
}

// Sleep's granularity is the system timer's, 15.6 ms unless a program asks for finer: at 1 ms the
// wake-up lands within a millisecond of the deadline, which the frame clock's absolute deadlines
// absorb without drift, and no core is kept spinning.
void ClockSleepUntil(long long deadlineNs) {
  long long left = deadlineNs - ClockNs();
  if (left <= 0) return;
  DWORD ms = static_cast<DWORD>((left + kNsPerMs / 2) / kNsPerMs);
  if (ms > 0) Sleep(ms);
}

void BeginFinePacing() { finePacing = timeBeginPeriod(1) == TIMERR_NOERROR; }

void EndFinePacing() {
  if (finePacing) timeEndPeriod(1);
  finePacing = false;
}
