// test_random.cpp -- the platform's own generator: the same numbers from a seed wherever it runs, all of 0..n
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/system.h"

namespace {

// Pinned: the browser build and the SDL build must draw these very numbers, or a run reported
// from one cannot be replayed on the other.
TEST(PlatformRandTest, GivesTheSameNumbersFromTheSameSeed) {
  SeedPlatformRand(20240601);
  std::vector<int> drawn;
  for (int n : {200, 100, 3140, 200, 100, 3140}) drawn.push_back(PlatformRand(n));
  EXPECT_EQ(drawn, (std::vector<int>{114, 97, 21, 30, 32, 3092}));
}

TEST(PlatformRandTest, DrawsEveryValueFromZeroToNAndNoOther) {
  SeedPlatformRand(7);
  for (int n : {1, 2, 6, 200}) {
    std::set<int> seen;
    for (int i = 0; i < 100 * (n + 1); ++i) {
      int value = PlatformRand(n);
      ASSERT_GE(value, 0) << n;
      ASSERT_LE(value, n) << n;
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(n + 1)) << n;
  }
  EXPECT_EQ(PlatformRand(0), 0);
  EXPECT_EQ(PlatformRand(-5), 0);
  int top = PlatformRand(INT_MAX);
  EXPECT_GE(top, 0);
}

}  // namespace
