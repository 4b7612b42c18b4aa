// test_shot.cpp -- launch speed, the flight's tests against target, block, water and edge
#include <cmath>

#include "game/shot.h"
#include "game/targets.h"
#include "game_fixture.h"

namespace {

TEST(LaunchSpeedTest, RisesToOneHundredFramesAndFallsAfter) {
  const struct {
    int charge;
    double speed;
  } cases[] = {{1, 6.1}, {50, 11.0}, {100, 16.0}, {101, 15.9}, {150, 11.0}, {199, 6.1}};
  for (const auto& c : cases) EXPECT_NEAR(LaunchSpeed(c.charge), c.speed, 1e-12) << c.charge;
}

// A shot in flight with a target and a block, flown until it leaves the playfield.
struct ShotSetup {
  double x, y, vx, vy;
  int targetX, targetY;
  int blockX = -50, blockY = -50;
};

struct Outcome {
  int score = 0;
  int deflected = 0;
  int frames = 0;
  double minY = 1e9;
  int livesAfter = 0;
  int splashes = 0;
  std::vector<std::string> sounds;
};

class FlightTest : public GameTest {
 protected:
  Outcome Fly(const ShotSetup& f) {
    GameRecord& g = *game;
    g.phase = Flight;
    g.shotX = f.x;
    g.shotY = f.y;
    g.shotVX = f.vx;
    g.shotVY = f.vy;
    g.targetX = f.targetX;
    g.targetY = f.targetY;
    g.blockX = f.blockX;
    g.blockY = f.blockY;
    g.lives = 3;
    Outcome out;
    int slotBefore = g.particles.nextSlot;
    while (g.phase == Flight && out.frames < 10000) {
      StepPhase(&g);
      out.frames++;
      out.minY = std::min(out.minY, g.shotY);
    }
    out.score = g.score;
    out.deflected = g.deflected;
    out.splashes = (g.particles.nextSlot - slotBefore + kParticleCount) % kParticleCount;
    EXPECT_EQ(g.phase, RoundEnd);
    StepPhase(&g);
    out.livesAfter = g.lives;
    for (const auto& c : fake::CallsOf("PlaySoundFile")) out.sounds.push_back(c.text);
    return out;
  }
};

TEST_F(FlightTest, HitsAtExactlyThirtyTwoPixelsAfterTheMove) {
  Outcome hit = Fly({0, 0, 32, 0, 32, 32});
  EXPECT_EQ(hit.score, 1);
  EXPECT_EQ(hit.livesAfter, 3);
  fake::Get().calls.clear();
  game->score = 0;
  Outcome miss = Fly({0, 0, 32, 0, 32, 33});
  EXPECT_EQ(miss.score, 0);
  EXPECT_EQ(miss.livesAfter, 2);
}

TEST_F(FlightTest, BlockTouchedBeforeTheTargetSpoilsTheShot) {
  // Falling straight down through the block, then through the target.
  Outcome out = Fly({300, 0, 0.5, 20, 300, 60, 300, 20});
  EXPECT_EQ(out.deflected, 1);
  EXPECT_EQ(out.score, 0);
  EXPECT_EQ(out.livesAfter, 2);
  EXPECT_EQ(out.sounds.front(), "sound/crash.wav");
}

TEST_F(FlightTest, TargetHitThenBlockCrossedIsNotDeflected) {
  Outcome out = Fly({300, 0, 0, 20, 300, 20, 300, 60});
  EXPECT_EQ(out.score, 1);
  EXPECT_EQ(out.deflected, 0);
  EXPECT_EQ(out.livesAfter, 3);
  EXPECT_EQ(out.sounds, (std::vector<std::string>{"sound/hit.wav", "sound/zabun.wav"}));
  EXPECT_EQ(game->highScore, 1);
}

TEST_F(FlightTest, BlockKnocksTheShotBackSlowerKeepingItsFall) {
  GameRecord& g = *game;
  g.phase = Flight;
  g.shotX = 270;
  g.shotY = 200;
  g.shotVX = 10;
  g.shotVY = -2;
  g.targetX = g.targetY = -50;
  g.blockX = 300;
  g.blockY = 200;
  StepPhase(&g);
  EXPECT_DOUBLE_EQ(g.shotVX, -3.0);
  EXPECT_DOUBLE_EQ(g.shotVY, -1.7);
  EXPECT_EQ(g.deflected, 1);
  StepPhase(&g);  // still touching: no second crash
  EXPECT_EQ(fake::CallsOf("PlaySoundFile").size(), 1u);
}

TEST_F(FlightTest, SteepShotRisesAboveTheTopEdgeFallsBackAndHits) {
  Outcome out = Fly({300, 10, 0, -10, 300, 100});
  EXPECT_LT(out.minY, 0);
  EXPECT_EQ(out.score, 1);
}

TEST_F(FlightTest, WaterAndRightEdgeOnOneFrameEndTheRoundOnce) {
  Outcome out = Fly({630, 470, 20, 20, -50, -50});
  EXPECT_EQ(out.frames, 1);
  EXPECT_EQ(out.splashes, 31);
  EXPECT_EQ(out.sounds, (std::vector<std::string>{"sound/zabun.wav"}));
  EXPECT_EQ(out.livesAfter, 2);
}

TEST_F(FlightTest, HitBurstsThirtyStreaksAndReleasesTheTargetUntilTheNextPlacement) {
  StartGame();
  ToReady();
  GameRecord& g = *game;
  int oldTarget = g.targetImage;
  Outcome out = Fly({g.targetX - 10.0, g.targetY + 0.0, 10, 0, g.targetX, g.targetY});
  EXPECT_EQ(out.score, 1);
  EXPECT_EQ(fake::Get().liveImages.count(oldTarget), 0u);
  EXPECT_NE(g.targetImage, -1) << "RoundEnd loaded the target again";
  int bursts = 0;
  for (int i = 0; i < kParticleCount; ++i)
    if (g.particles.slots[i].active && g.particles.slots[i].life == 10 &&
        g.particles.slots[i].image == g.creatureImage)
      ++bursts;
  EXPECT_EQ(bursts, 30);
}

TEST_F(FlightTest, LastLifeLostLeadsToGameOverOtherwiseReady) {
  for (int lives : {1, 2, 3}) {
    GameRecord g;
    g.phase = RoundEnd;
    g.lives = lives;
    g.shotX = 700;
    g.shotVX = 5;
    g.deflected = 1;
    SettleRound(&g);
    EXPECT_EQ(g.phase, lives == 1 ? GameOver : Ready) << lives;
    EXPECT_EQ(g.lives, lives - 1);
    EXPECT_EQ(g.shotX, 100.0);
    EXPECT_EQ(g.shotY, 385.0);
    EXPECT_EQ(g.shotVX, 0.0);
    EXPECT_EQ(g.deflected, 0);
  }
}

TEST_F(FlightTest, FirstRoundProjectileJumpsFromOffScreenToTheMuzzle) {
  StartGame();
  ToReady();
  Frame(0, 190, 305);
  EXPECT_EQ(game->shotX, -50.0);
  EXPECT_EQ(game->shotY, 470.0);
  Frame(1, 190, 305);
  Frames(99, 1, 190, 305);
  Frame(0, 190, 305);
  ASSERT_EQ(game->phase, Launch);
  Frame(0, 190, 305);  // the Launch frame
  EXPECT_NEAR(game->shotX, 100 + 30 * std::cos(-M_PI / 4), 1e-9);
  EXPECT_NEAR(game->shotY, 385 + 30 * std::sin(-M_PI / 4), 1e-9);
  EXPECT_NEAR(std::hypot(game->shotVX, game->shotVY), 16.0, 1e-9);
  EXPECT_EQ(fake::CallsOf("PlaySoundFile").back().text, "sound/fire.wav");
}

}  // namespace
