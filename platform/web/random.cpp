// random.cpp -- the platform's own random numbers and the calendar clock
#include <cstdint>
#include <ctime>

#include "platform/common/rand_range.h"
#include "platform/system.h"
#include "platform/web/backend.h"

namespace {

std::uint64_t generator = 0x9E3779B97F4A7C15ull;

}  // namespace

void SeedRandom() {
  long long seed = 0;
  if (HookedSeed(&seed)) {
    generator = static_cast<std::uint64_t>(seed);
  } else {
    generator = static_cast<std::uint64_t>(WebNowMs() * 1000.0) ^
                static_cast<std::uint64_t>(std::time(nullptr)) << 20;
  }
}

int PlatformRand(int n) { return RandomUpTo(&generator, n); }

long long CalendarTime() {
  long long seed = 0;
  if (HookedSeed(&seed)) return seed;
  return static_cast<long long>(std::time(nullptr));
}
