// rand_range.h -- the web backend's own random numbers, in a form any build can reproduce
#pragma once

#include <cstdint>

// splitmix64 steps of *state; the same numbers with any C++ library, so a test can serve the
// fake platform the values the browser drew.
inline std::uint64_t NextRandomWord(std::uint64_t* state) {
  std::uint64_t z = (*state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 0..n inclusive, uniform (rejection keeps it so); 0 for n <= 0.
inline int RandomUpTo(std::uint64_t* state, int n) {
  if (n <= 0) return 0;
  std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t value = NextRandomWord(state);
  while (value >= limit) value = NextRandomWord(state);
  return static_cast<int>(value % range);
}
