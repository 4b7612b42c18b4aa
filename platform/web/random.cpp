// random.cpp -- the platform's own random numbers and the calendar clock
#include <cstdint>
#include <ctime>

#include "platform/system.h"
#include "platform/web/backend.h"

namespace {

std::uint64_t generator = 0x9E3779B97F4A7C15ull;

// splitmix64: small, and the same numbers in any C++ library.
std::uint64_t Next() {
  std::uint64_t z = (generator += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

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

int PlatformRand(int n) {
  if (n <= 0) return 0;
  // Rejection keeps 0..n uniform.
  std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t value = Next();
  while (value >= limit) value = Next();
  return static_cast<int>(value % range);
}

long long CalendarTime() {
  long long seed = 0;
  if (HookedSeed(&seed)) return seed;
  return static_cast<long long>(std::time(nullptr));
}
