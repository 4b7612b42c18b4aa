// random.cpp -- the platform's own random numbers: the same numbers from the same seed on every backend
#include <cstdint>
#include <random>

#include "platform/system.h"

namespace {

// The standard fixes std::mt19937's output for a seed, but not what its distributions make
// of it (libstdc++, libc++ and Emscripten's differ), so the reduction to 0..n is our own.
std::mt19937 generator;  // default-seeded until SeedPlatformRand

}  // namespace

void SeedPlatformRand(unsigned seed) { generator.seed(seed); }

int PlatformRand(int n) {
  if (n <= 0) return 0;
  const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  // Only whole multiples of the range are kept, so that every value is as likely as another.
  const std::uint64_t kept = (std::uint64_t{1} << 32) / range * range;
  std::uint64_t draw;
  do {
    draw = static_cast<std::uint32_t>(generator());
  } while (draw >= kept);
  return static_cast<int>(draw % range);
}
