// soak_test.cpp -- a hundred thousand frames of random play, built with ASan and UBSan
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fake/fake_platform.h"
#include "game/frame_loop.h"
#include "game/startup.h"
#include "unit/game_fixture.h"

namespace {

// Random presses of random length at random points, in and out of the window;
// most shots are put on the target during their flight, so hits, every tier
// and the block get played too.
TEST(SoakTest, HundredThousandFramesOfRandomPlayKeepTheRecordSound) {
  ScratchFolder folder;
  fake::Reset();
  fake::State& s = fake::Get();
  s.record = false;
  s.script.assign(100001, fake::FrameInput{});
  std::mt19937 random(20261216);
  auto game = std::make_unique<GameRecord>();
  ASSERT_EQ(StartUp(game.get()), kKeepRunning);

  int buttons = 0, hold = 0, x = 300, y = 300;
  int hits = 0, games = 0, bestScore = 0;
  bool assisted = false;
  for (int frame = 0; frame < 100000; ++frame) {
    if (hold-- <= 0) {
      buttons = random() % 3 == 0 ? 1 : 0;
      hold = static_cast<int>(random() % (buttons ? 230 : 40));
      x = static_cast<int>(random() % 900) - 130;
      y = static_cast<int>(random() % 700) - 110;
    }
    s.script[frame] = {buttons, x, y, false};
    if (game->phase == Launch) assisted = random() % 10 != 0;
    if (game->phase == Flight && assisted && game->targetY > -50 && random() % 20 == 0) {
      game->shotX = game->targetX;
      game->shotY = game->targetY;
      game->shotVX = game->shotVY = 0.0;
    }
    int score = game->score;
    int phase = game->phase;
    ASSERT_EQ(RunFrame(game.get()), kKeepRunning) << "frame " << frame;
    if (game->score > score) ++hits;
    if (phase == GameOver && game->phase == Title) ++games;
    bestScore = std::max(bestScore, game->score);

    const GameRecord& g = *game;
    ASSERT_GE(g.phase, Title);
    ASSERT_LE(g.phase, GameOver);
    ASSERT_GE(g.lives, 0);
    ASSERT_LE(g.lives, 3);
    ASSERT_GE(g.aimAngle, -M_PI / 2);
    ASSERT_LE(g.aimAngle, 0.0);
    ASSERT_GE(g.bobOffset, 0);
    ASSERT_LE(g.bobOffset, 200);
    ASSERT_GE(g.particles.nextSlot, 0);
    ASSERT_LT(g.particles.nextSlot, kParticleCount);
    ASSERT_GE(g.highScore, g.score);
  }
  EXPECT_GT(hits, 50);
  EXPECT_GT(games, 10);
  EXPECT_GE(bestScore, 20) << "the fast-bobbing tier was reached";
  std::printf("soak: %d hits, %d games, best score %d\n", hits, games, bestScore);
}

}  // namespace
