// random.cpp -- the platform's own random numbers and the calendar clock
#include <sys/random.h>
#include <unistd.h>

#include <ctime>
#include <random>

#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

std::mt19937 generator;  // default-seeded until PlatformInit seeds it

}  // namespace

void SeedRandom() {
  long long hooked = 0;
  if (HookedSeed(&hooked)) {
    generator.seed(static_cast<std::mt19937::result_type>(hooked));
    return;
  }
  unsigned seed[4] = {};
  if (getrandom(seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed)) {
    seed[0] = static_cast<unsigned>(MonotonicNs());
    seed[1] = static_cast<unsigned>(std::time(nullptr));
    seed[2] = static_cast<unsigned>(getpid());
  }
  std::seed_seq sequence(seed, seed + 4);
  generator.seed(sequence);
}

int PlatformRand(int n) {
  if (n <= 0) return 0;
  std::uniform_int_distribution<int> range(0, n);
  return range(generator);
}

long long CalendarTime() {
  long long hooked = 0;
  if (HookedSeed(&hooked)) return hooked;
  return static_cast<long long>(std::time(nullptr));
}
