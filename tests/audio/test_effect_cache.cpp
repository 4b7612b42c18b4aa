// test_effect_cache.cpp -- the effect cache both kinds of backend keep: a file loaded on its first play, a failed one remembered, the oldest given up
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/effect_cache.h"

namespace {

// What the cache asked of the backend, in order: "load PATH SLOT" and "release HANDLE".
std::vector<std::string> calls;

int Load(const char* path, int slot) {
  calls.push_back("load " + std::string(path) + " " + std::to_string(slot));
  return std::string(path).find("broken") != std::string::npos ? -1 : 100 + slot;
}

void Release(int handle) { calls.push_back("release " + std::to_string(handle)); }

TEST(EffectCache, LoadsAFileOnItsFirstPlayOnlyAndRemembersOneThatFailed) {
  calls.clear();
  EffectCache cache;
  EXPECT_EQ(CachedEffect(&cache, "fire.wav", Load, Release), 100);
  EXPECT_EQ(CachedEffect(&cache, "broken.wav", Load, Release), -1);
  EXPECT_EQ(CachedEffect(&cache, "fire.wav", Load, Release), 100);
  EXPECT_EQ(CachedEffect(&cache, "broken.wav", Load, Release), -1);
  EXPECT_EQ(calls, (std::vector<std::string>{"load fire.wav 0", "load broken.wav 1"}));
  calls.clear();
  ClearEffectCache(&cache, Release);
  EXPECT_EQ(calls, std::vector<std::string>{"release 100"}) << "only what loaded is released";
  EXPECT_EQ(CachedEffect(&cache, "fire.wav", Load, Release), 100) << "a cleared cache loads again";
}

TEST(EffectCache, GivesUpItsOldestFileOnceEverySlotIsTaken) {
  calls.clear();
  EffectCache cache;
  for (int i = 0; i < kMaxCachedEffects; ++i) CachedEffect(&cache, ("e" + std::to_string(i)).c_str(), Load, Release);
  CachedEffect(&cache, "broken", Load, Release);  // the oldest, e0, goes
  CachedEffect(&cache, "e1", Load, Release);      // still kept
  CachedEffect(&cache, "late", Load, Release);    // e1 is now the oldest
  CachedEffect(&cache, "e0", Load, Release);      // loaded again, in e2's slot
  const std::vector<std::string> after(calls.begin() + kMaxCachedEffects, calls.end());
  EXPECT_EQ(after, (std::vector<std::string>{"release 100", "load broken 0", "release 101", "load late 1",
                                             "release 102", "load e0 2"}));
}

}  // namespace
