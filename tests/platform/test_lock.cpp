// test_lock.cpp -- the one-copy lock between copies that start and end at the same moment: one holder at a time, and its file left alone when it is no longer its own
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/backend.h"

namespace {

namespace fs = std::filesystem;

const char* lockWhere = "";  // the lock file the last Take tried

LockResult Take() {
  const char* why = "";
  return LockTake(&lockWhere, &why);
}

// A runtime folder of the case's own, where the lock is taken.
fs::path FreshRuntimeFolder() {
  char pattern[] = "/tmp/punyura-lock-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  EXPECT_NE(made, nullptr);
  setenv("XDG_RUNTIME_DIR", made != nullptr ? made : "/nonexistent", 1);
  return made != nullptr ? fs::path(made) : fs::path();
}

// A copy that ends removes the file while others may have it open but not yet locked: one that
// then gets the lock of the removed file must notice and take the new one, or two copies run.
TEST(OneCopyLock, CopiesTakingAndLeavingItAtOnceNeverHoldItTogether) {
  constexpr int kCopies = 8;
  constexpr int kHolds = 200;  // each copy's, enough for them to meet at every step many times
  constexpr auto kAtMost = std::chrono::seconds(40);  // for all the holds, on a machine however busy
  fs::path runtime = FreshRuntimeFolder();
  fs::path holder = runtime / "holder";  // made by whoever holds the lock, while it does
  for (int copy = 0; copy < kCopies; ++copy) {
    if (fork() != 0) continue;
    auto end = std::chrono::steady_clock::now() + kAtMost;
    int held = 0;
    bool together = false;
    while (held < kHolds && std::chrono::steady_clock::now() < end) {
      if (Take() != LockResult::kTaken) continue;
      ++held;
      if (mkdir(holder.c_str(), 0700) != 0) together = true;
      else rmdir(holder.c_str());
      LockRelease();
    }
    _exit(together ? 1 : held < kHolds ? 2 : 0);
  }
  int together = 0;
  int missing = 0;
  for (int copy = 0; copy < kCopies; ++copy) {
    int status = 0;
    wait(&status);
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    together += code == 1;
    missing += code == 2;
  }
  EXPECT_EQ(together, 0) << together << " of " << kCopies << " copies held the lock while another did";
  EXPECT_EQ(missing, 0) << missing << " copies could not take the lock " << kHolds << " times";
  fs::remove_all(runtime);
}

// Someone removed the file and a copy that started since holds a new one at the same path: the
// old holder must not take that one away when it ends.
TEST(OneCopyLock, AHolderLeavesAFileThatIsNoLongerItsOwn) {
  fs::path runtime = FreshRuntimeFolder();
  ASSERT_EQ(Take(), LockResult::kTaken);
  fs::path path = lockWhere;
  EXPECT_EQ(path, runtime / "punyura.lock");
  fs::remove(path);
  std::ofstream(path) << "another copy's";
  LockRelease();
  EXPECT_TRUE(fs::exists(path)) << "the holder removed a lock file that was not its own";
  ASSERT_EQ(Take(), LockResult::kTaken);
  LockRelease();
  EXPECT_FALSE(fs::exists(path)) << "the holder left its own lock file behind";
  fs::remove_all(runtime);
}

}  // namespace
