// test_phases.cpp -- phase transitions, the held button, aim sampling, restart and help flags
#include <cmath>

#include "game/frame_loop.h"
#include "game_fixture.h"

namespace {

class PhaseTest : public GameTest {};

TEST_F(PhaseTest, ClickThroughTitleLoadingReadyChargingLaunchFlight) {
  StartGame();
  EXPECT_EQ(game->phase, Title);
  Frame(1);
  EXPECT_EQ(game->phase, Title) << "the press is not the click";
  Frame(0);
  EXPECT_EQ(game->phase, Loading) << "the release is the click";
  Frame(0);
  EXPECT_EQ(game->phase, Ready);
  Frame(0);
  EXPECT_EQ(game->phase, Ready);
  Frame(1);
  EXPECT_EQ(game->phase, Charging);
  Frames(49, 1);
  EXPECT_EQ(game->phase, Charging);
  Frame(0);
  EXPECT_EQ(game->phase, Launch);
  EXPECT_EQ(game->charge, 50);
  Frame(0);
  EXPECT_EQ(game->phase, Flight);
}

TEST_F(PhaseTest, HoldingTwoHundredFramesFiresByItselfWithCharge199) {
  StartGame();
  ToReady();
  Frame(1);
  ASSERT_EQ(game->phase, Charging);
  Frames(198, 1);  // heldFrames 199
  EXPECT_EQ(game->phase, Charging);
  Frame(1);  // heldFrames 200
  EXPECT_EQ(game->phase, Launch);
  EXPECT_EQ(game->charge, 199);
}

TEST_F(PhaseTest, PressBegunBeforeReadyDoesNotCharge) {
  StartGame();
  Click();      // Title -> Loading
  Frame(1);     // the press begins during Loading
  Frames(5, 1);
  EXPECT_EQ(game->phase, Ready) << "a press held into Ready must not charge";
  Frame(0);
  EXPECT_EQ(game->phase, Ready);
  Frame(1);
  EXPECT_EQ(game->phase, Charging);
}

TEST_F(PhaseTest, ButtonHeldAcrossTheEndOfARoundDoesNotFireAgain) {
  StartGame();
  ToReady();
  Frame(0, 90, 100);
  Click(90, 100);  // a tap straight up always misses
  ASSERT_EQ(game->phase, Launch);
  Frame(1, 90, 100);
  while (game->phase == Flight) Frame(1, 90, 100);
  Frames(3, 1, 90, 100);
  EXPECT_EQ(game->phase, Ready);
  EXPECT_EQ(game->lives, 2);
}

struct AimCase {
  int x, y;
  double angle;
};

TEST_F(PhaseTest, AimFollowsThePointerClampedToTheQuarterAboveTheCannon) {
  const AimCase cases[] = {
      {190, 405, 0.0},          {90, 305, -kPi / 2},      {190, 305, -kPi / 4},
      {400, 470, 0.0},          {-100, 300, -kPi / 2},    {-100, 600, 0.0},
      {90, 405, 0.0},           {2000, -3000, std::atan2(-3405.0, 1910.0)},
  };
  StartGame();
  for (const AimCase& c : cases) {
    Frame(0, c.x, c.y);
    EXPECT_NEAR(game->aimAngle, c.angle, 1e-12) << c.x << "," << c.y;
  }
}

TEST_F(PhaseTest, AimFreezesDuringThePressAndFollowsAgainAfterTheRelease) {
  StartGame();
  ToReady();
  Frame(0, 190, 305);
  Frame(1, 500, 405);  // the press: the pointer is not read
  EXPECT_EQ(game->pressX, 190);
  EXPECT_EQ(game->pressY, 305);
  Frames(10, 1, 500, 405);
  EXPECT_NEAR(game->aimAngle, -kPi / 4, 1e-12);
  Frame(0, 500, 405);  // release frame: still frozen
  EXPECT_EQ(game->mouseX, 190);
  Frame(0, 500, 405);  // sampled, but the launch turns the aim back to the press
  EXPECT_EQ(game->mouseX, 500);
  EXPECT_NEAR(game->aimAngle, -kPi / 4, 1e-12);
  Frame(0, 500, 405);  // in flight the cannon follows the pointer again
  EXPECT_EQ(game->aimAngle, 0.0);
}

TEST_F(PhaseTest, RestartResetsExactlyTheFieldsItNames) {
  StartGame();
  GameRecord& g = *game;
  g.phase = GameOver;
  g.lives = 0;
  g.score = 21;
  g.targetMoving = 1;
  g.bobSpeed = 4;
  g.bobPhase = 120;
  g.blockX = 300;
  g.blockY = 200;
  g.showBlockWarning = true;
  g.showHelp = false;
  g.highScore = 21;
  g.frameCount = 999;
  g.shotX = 100.0;
  g.particles.nextSlot = 77;
  g.creatureImage = 101;
  Restart(&g);
  EXPECT_EQ(g.phase, Title);
  EXPECT_EQ(g.lives, 3);
  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.targetMoving, 0);
  EXPECT_EQ(g.bobSpeed, 2);
  EXPECT_GE(g.targetRadius, 200);  // placed by the near rule
  EXPECT_LT(g.targetRadius, 300);
  EXPECT_EQ(g.blockX, -50);
  EXPECT_EQ(g.blockY, -50);
  EXPECT_FALSE(g.showBlockWarning);
  EXPECT_TRUE(g.showHelp);
  EXPECT_EQ(g.creatureImage, -1);
  // Untouched by the restart:
  EXPECT_EQ(g.highScore, 21);
  EXPECT_EQ(g.frameCount, 999);
  EXPECT_EQ(g.bobPhase, 120);
  EXPECT_EQ(g.shotX, 100.0);
  EXPECT_EQ(g.particles.nextSlot, 77);
}

// The click on the result screen lets go of the whole picture set and leads back to the title,
// which loads its own picture again. (The help flags are not updated on the frame of the
// restart, but after it none of their rules could change anything, so no test can see that.)
TEST_F(PhaseTest, GameOverClickReleasesEveryGamePictureAndReturnsToTheTitle) {
  StartGame();
  ToReady();
  ASSERT_EQ(fake::Get().liveImages.size(), 12u);
  game->phase = GameOver;
  Frame(1);
  Frame(0);
  EXPECT_EQ(game->phase, Title);
  EXPECT_TRUE(fake::Get().liveImages.empty()) << "a game picture outlived its game";
  Frame(0);
  EXPECT_EQ(fake::Get().liveImages.size(), 1u) << "the title picture, loaded again";
}

struct HelpCase {
  int score;
  int phase;
  bool helpBefore, warnBefore;
  bool helpAfter, warnAfter;
};

TEST_F(PhaseTest, HelpFlags) {
  const HelpCase cases[] = {
      {0, Ready, false, false, true, false},      {1, RoundEnd, true, false, false, false},
      {1, Ready, true, false, true, false},       {15, Ready, false, false, false, true},
      {15, Flight, false, false, false, false},   {16, RoundEnd, false, true, false, false},
      {16, Ready, false, true, false, true},
  };
  for (const HelpCase& c : cases) {
    GameRecord g;
    g.score = c.score;
    g.phase = c.phase;
    g.showHelp = c.helpBefore;
    g.showBlockWarning = c.warnBefore;
    UpdateHelpFlags(&g);
    EXPECT_EQ(g.showHelp, c.helpAfter) << "score " << c.score << " phase " << c.phase;
    EXPECT_EQ(g.showBlockWarning, c.warnAfter) << "score " << c.score << " phase " << c.phase;
  }
}

TEST_F(PhaseTest, EscapeEndsWithMinusOneWithoutPresentingAndCloseWithZero) {
  StartGame();
  fake::State& s = fake::Get();
  s.script[s.frame + 1].escape = true;
  int presented = s.presented;
  EXPECT_EQ(RunFrame(game.get()), -1);
  EXPECT_EQ(s.presented, presented);
  EXPECT_TRUE(s.shutDown);

  fake::Reset();
  fake::Get().script.resize(1);
  GameRecord other;
  ASSERT_EQ(StartUp(&other), kKeepRunning);
  EXPECT_EQ(RunFrame(&other), 0) << "the script ends: the window was closed";
  EXPECT_TRUE(fake::Get().shutDown);
}

}  // namespace
