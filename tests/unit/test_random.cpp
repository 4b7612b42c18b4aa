// test_random.cpp -- the game's own random streams: glibc's rand() sequence and 0..n, the same from a seed wherever they run
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/random.h"

namespace {

// Pinned: every platform must draw these very numbers, or a run reported from one cannot be
// replayed on another. The first three are what any glibc gives after srand(1).
TEST(RandomTest, GivesTheSameNumbersFromTheSameSeedOnEveryPlatform) {
  SeedRandom(1);
  std::vector<int> numbers;
  for (int i = 0; i < 3; ++i) numbers.push_back(RandomNumber());
  EXPECT_EQ(numbers, (std::vector<int>{1804289383, 846930886, 1681692777}));
  SeedRandom(20240601);
  std::vector<int> drawn;
  for (int n : {200, 100, 3140, 200, 100, 3140}) drawn.push_back(RandomUpTo(n));
  EXPECT_EQ(drawn, (std::vector<int>{114, 97, 21, 30, 32, 3092}));
}

// Seeds as the calendar gives them, 0 (which glibc takes as 1), one from 2^31 up (negative as
// glibc's 32-bit word) and the largest; draws of the other stream in between change nothing.
TEST(RandomTest, NumbersAreThoseOfGlibcsRandAfterSrand) {
#if !defined(__GLIBC__)
  GTEST_SKIP() << "the C library here is not glibc";
#endif
  for (unsigned seed : {0u, 1u, 12345u, 1797000000u, 3000000001u, UINT_MAX}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    SeedRandom(seed);
    for (int i = 0; i < 2000; ++i) {
      if (i % 7 == 0) RandomUpTo(200);
      ASSERT_EQ(RandomNumber(), std::rand()) << "draw " << i;
    }
  }
}

TEST(RandomTest, UpToDrawsEveryValueFromZeroToNAndNoOther) {
  SeedRandom(7);
  for (int n : {1, 2, 6, 200}) {
    std::set<int> seen;
    for (int i = 0; i < 100 * (n + 1); ++i) {
      int value = RandomUpTo(n);
      ASSERT_GE(value, 0) << n;
      ASSERT_LE(value, n) << n;
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n + 1)) << n;
  }
  EXPECT_EQ(RandomUpTo(0), 0);
  EXPECT_EQ(RandomUpTo(-5), 0);
  int top = RandomUpTo(INT_MAX);
  EXPECT_GE(top, 0);
}

}  // namespace
