// test_no_allocation.cpp -- once warm, a whole game through the real drawing core asks the heap for nothing but its picture loads and score save
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/game_folder.h"
#include "game/frame_loop.h"
#include "game/game_record.h"
#include "game/startup.h"
#include "platform/input.h"
#include "platform/null/null.h"

namespace {

struct Allocation {
  int frame;
  int phaseBefore;
  int phaseAfter;
  long long blocks;
};

// Plays one game: the title, a while in Ready with the pointer sweeping over the sky, three
// charged shots straight up into the water, the result screen, and back to the title. Notes
// every frame that asked the heap for a block, except those that load pictures (the title's
// first frame, Loading: decoding takes memory) and the one that saved score.txt (the C
// library's stream takes a buffer for that write).
std::vector<Allocation> PlayAGame(GameRecord* game) {
  std::vector<Allocation> allocations;
  allocations.reserve(4096);  // made here, before any frame is counted
  int frame = 0;
  auto frames = [&](int n, int buttons, int x, int y) {
    for (int i = 0; i < n; ++i) {
      NullSetInput(buttons, x, y);
      bool savedBefore = game->highScoreSaved;
      int phaseBefore = game->phase;
      bool loads = (phaseBefore == Title && !game->titleShown) || phaseBefore == Loading;
      long long before = alloc_count::MallocCalls();
      RunFrame(game);
      long long blocks = alloc_count::MallocCalls() - before;
      bool saved = !savedBefore && game->highScoreSaved;
      if (blocks > 0 && !saved && !loads) allocations.push_back({frame, phaseBefore, game->phase, blocks});
      ++frame;
    }
  };
  frames(1, kMouseLeft, 320, 240);  // the title
  frames(1, 0, 320, 240);
  frames(1, 0, 320, 240);  // Loading
  for (int step = 0; step < 100; ++step) frames(3, 0, 330 + step * 3, 10 + step * 2);
  for (int shot = 0; shot < 3; ++shot) {
    frames(3, 0, 90, 100);
    frames(40, kMouseLeft, 90, 100);  // charging
    frames(1, 0, 90, 100);
    for (int wait = 0; wait < 400 && game->phase != Ready && game->phase != GameOver; ++wait) {
      frames(1, 0, 90, 100);
    }
  }
  frames(120, 0, 320, 240);  // the result screen
  frames(1, kMouseLeft, 320, 240);
  frames(1, 0, 320, 240);
  return allocations;
}

TEST(NoAllocation, AWholeGameOnceWarmAsksTheHeapForNothingButItsLoadsAndSave) {
  GameFolder folder(std::filesystem::path(PUNYURA_DIST_DIR) / "picture");
  ASSERT_TRUE(folder.ok()) << "no pictures in " << PUNYURA_DIST_DIR;
  auto game = std::make_unique<GameRecord>();
  ASSERT_EQ(StartUp(game.get()), kKeepRunning);
  // Each game loads its pictures afresh, so the stretches kept of them (the score panel, the fog
  // puffs) are made again. The core's eight kept stretches each take their memory the first
  // time they are used and keep it; with this run's seed the first four games have used them
  // all. A frame reported below from a kept stretch's first use means the warm-up is short;
  // any other is a frame that allocates.
  for (int warm = 0; warm < 5; ++warm) {
    PlayAGame(game.get());
    ASSERT_EQ(game->phase, Title) << "game " << warm + 1 << " did not come back to the title";
  }

  std::vector<Allocation> allocations = PlayAGame(game.get());
  EXPECT_EQ(game->phase, Title) << "the last game did not come back to the title";
  for (const Allocation& a : allocations) {
    ADD_FAILURE() << "frame " << a.frame << " (phase " << a.phaseBefore << " -> " << a.phaseAfter
                  << ") asked the heap for " << a.blocks << " block(s)";
  }
}

// A counter that missed allocations would let every frame pass.
TEST(NoAllocation, TheCounterSeesAllocations) {
  long long before = alloc_count::MallocCalls();
  auto* block = new std::string(100, 'x');
  EXPECT_GT(alloc_count::MallocCalls(), before);
  delete block;
}

}  // namespace
