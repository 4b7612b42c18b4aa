// test_twenty_games.cpp -- twenty games in one run, back to the title after each: no leak at the close, no memory creeping up
#include "e2e_fixture.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kGames = 20;
constexpr int kHoldMs = 100;  // a tap: the shot goes up and falls short into the water
constexpr long kAllowedGrowthKb = 2 * 1024;

// VmRSS of /proc/PID/status in kB; -1 when it cannot be read.
long ResidentKb(long pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    long kb = -1;
    if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) return kb;
  }
  return -1;
}

bool MapsLibrary(long pid, const std::string& name) {
  return ReadFile("/proc/" + std::to_string(pid) + "/maps").find(name) != std::string::npos;
}

class TwentyGames : public EndToEnd {
 protected:
  // Starts the game in a fresh folder and finds its process.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(RequirePictures());
    game_ = NewSession("game");
    ASSERT_TRUE(game_->Start()) << game_->problem();
    pid_ = x_->WindowPid(game_->window());
    ASSERT_GT(pid_, 0) << "the game's window carries no _NET_WM_PID";
    // Another process' window would measure the wrong memory.
    ASSERT_EQ(fs::canonical("/proc/" + std::to_string(pid_) + "/cwd"),
              fs::canonical(game_->folder()));
    ASSERT_TRUE(SeeTitle(*game_, scenery_, "title"));
  }

  // Title, three misses, result, a click, the title again: `kGames` times, without quitting.
  // `onTitle(n)` runs on the title after game n.
  void PlayGames(const std::function<void(int)>& onTitle) {
    for (int n = 1; n <= kGames; ++n) {
      SCOPED_TRACE("game " + std::to_string(n));
      ASSERT_TRUE(ClickIntoPlayfield(*game_, scenery_));
      for (int shot = 0; shot < 3; ++shot) ASSERT_TRUE(MissStraightUp(*game_, scenery_, kHoldMs));
      ASSERT_TRUE(SeeResult(*game_, scenery_));
      game_->Click(320, 240);
      ASSERT_TRUE(SeeTitle(*game_, scenery_, "title-after-" + std::to_string(n)));
      onTitle(n);
    }
  }

  // The close button, as a window manager sends it: the game leaves by its normal exit, where
  // LeakSanitizer does its check. `timeout` leaves time for that check.
  ExitStatus Close(std::chrono::milliseconds timeout) {
    EXPECT_TRUE(game_->CloseWindow());
    return game_->WaitForExit(timeout);
  }

  std::string Output() const {
    const fs::path& folder = game_->folder();
    return ReadFile(folder.parent_path() / (folder.filename().string() + "-output.txt"));
  }

  std::unique_ptr<GameSession> game_;
  long pid_ = -1;
};

// Run with a game built with LeakSanitizer (scripts/leak_soak.sh): a leak turns the exit
// status and fills the game's output with its stacks.
TEST_F(TwentyGames, LeaveNoLeakAtTheClose) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(MapsLibrary(pid_, "libasan") || MapsLibrary(pid_, "liblsan"))
      << dist_ / "punyura" << " is built without LeakSanitizer: no leak could show";
  ASSERT_NO_FATAL_FAILURE(PlayGames([](int) {}));
  ExitStatus status = Close(60s);
  std::string output = Output();
  EXPECT_TRUE(status.finished && !status.signalled && status.code == 0)
      << "the close button should end the game with status 0; it gave " << status;
  EXPECT_EQ(output.find("Sanitizer: "), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
  if (!HasFailure()) std::cout << output;  // what the suppressions kept quiet
}

TEST_F(TwentyGames, KeepTheirMemory) {
  ASSERT_NO_FATAL_FAILURE(Start());
  long afterFirst = -1;
  long afterLast = -1;
  std::ostringstream series;
  ASSERT_NO_FATAL_FAILURE(PlayGames([&](int n) {
    long kb = ResidentKb(pid_);
    ASSERT_GT(kb, 0) << "no VmRSS in /proc/" << pid_ << "/status";
    series << (n == 1 ? "" : " ") << kb;
    if (n == 1) afterFirst = kb;
    if (n == kGames) afterLast = kb;
  }));
  std::cout << "VmRSS on the title after game 1: " << afterFirst << " kB, after game " << kGames
            << ": " << afterLast << " kB (difference " << afterLast - afterFirst << " kB)\n"
            << "after each game (kB): " << series.str() << "\n";
  EXPECT_LE(afterLast - afterFirst, kAllowedGrowthKb)
      << "the game holds more memory after every game";
  ExitStatus status = Close(5s);
  EXPECT_TRUE(status.finished && !status.signalled && status.code == 0)
      << "the close button should end the game with status 0; it gave " << status;
}

}  // namespace
}  // namespace e2e
