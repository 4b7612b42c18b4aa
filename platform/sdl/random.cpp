// random.cpp -- the calendar clock, the seed of the run's random numbers
#include <ctime>

#include "platform/sdl/backend.h"
#include "platform/system.h"

long long CalendarTime() {
  long long hooked = 0;
  if (HookedSeed(&hooked)) return hooked;  // the test hook's seed stands in for the time
  return static_cast<long long>(std::time(nullptr));
}
