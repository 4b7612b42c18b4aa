// clock.cpp -- the frame clock on CLOCK_MONOTONIC, slept on by absolute deadlines
#include <time.h>

#include <cerrno>

#include "platform/backend.h"

namespace {

constexpr long long kNsPerSecond = 1'000'000'000;

}  // namespace

long long ClockNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// An absolute deadline: a sleep cut short by a signal, or woken late, does not push the next one.
void ClockSleepUntil(long long deadlineNs) {
  timespec until;
  until.tv_sec = static_cast<time_t>(deadlineNs / kNsPerSecond);
  until.tv_nsec = static_cast<long>(deadlineNs % kNsPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}
