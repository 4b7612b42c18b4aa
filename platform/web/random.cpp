// random.cpp -- the calendar clock, the seed of the run's random numbers
#include <ctime>

#include "platform/system.h"
#include "platform/web/backend.h"

long long CalendarTime() {
  long long seed = 0;
  if (HookedSeed(&seed)) return seed;  // the test hook's seed stands in for the time
  return static_cast<long long>(std::time(nullptr));
}
