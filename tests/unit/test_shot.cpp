// test_shot.cpp -- launch speed, the flight's tests against target, block, water and edge
#include <cmath>

#include "game/shot.h"
#include "game/targets.h"
#include "game_fixture.h"

namespace {

// Checks how a shot is launched, flies and ends its round, by stepping the game's record over the
// fake platform and reading back score, lives, position and sounds. Fly writes a start state into
// the fixture's record, steps the phase until Flight ends, then takes one more step that settles
// the round. Sounds come from the fake's call log, which keeps growing until a reset, so flights
// compared by sound each need a fresh one.
TEST(LaunchSpeedTest, RisesToOneHundredFramesAndFallsAfter) {
  // Speed is 6 plus a tenth per charge up to 100, then drops a tenth per charge: 150 gives 16 - 5
  // = 11.0, the same as 50.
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
    // The cap turns a shot that never ends into a failed phase check below instead of a hang.
    while (g.phase == Flight && out.frames < 10000) {
      StepPhase(&g);
      out.frames++;
      out.minY = std::min(out.minY, g.shotY);
    }
    // Read before the settling step, which clears deflected.
    out.score = g.score;
    out.deflected = g.deflected;
    // Slots are handed out in a ring, so adding the count keeps the difference positive after a
    // wrap: from 10 slots before the end to slot 21 is 31.
    out.splashes = (g.particles.nextSlot - slotBefore + kParticleCount) % kParticleCount;
    EXPECT_EQ(g.phase, RoundEnd);
    StepPhase(&g);
    out.livesAfter = g.lives;
    for (const auto& c : fake::CallsOf("PlaySoundFile")) out.sounds.push_back(c.text);
    return out;
  }
};

// Flights from a set start to the end of their round, with what they scored and sounded.
TEST_F(FlightTest, FlightsScoreBounceAndEndAsTheRulesSay) {
  // The first two shots cover 32 px a frame and gain 0.3 of fall a frame, so they pass x 640 after
  // 20 frames, only about 60 px lower: no water sound.
  const struct {
    const char* name;
    ShotSetup shot;
    int score, deflected, livesAfter;
    std::vector<std::string> sounds;
    bool risesAboveTheTop = false;
    int frames = 0;     // when not 0: frames until the round ends
    int splashes = -1;  // when not -1: particles of the splash
  } cases[] = {
      {"exactly 32 px from the target after the move hits", {0, 0, 32, 0, 32, 32}, 1, 0, 3,
       {"sound/hit.wav"}},
      {"33 px misses", {0, 0, 32, 0, 32, 33}, 0, 0, 2, {}},
      // Falling straight down through the block, then through the target.
      {"the block touched first spoils the shot", {300, 0, 0.5, 20, 300, 60, 300, 20}, 0, 1, 2,
       {"sound/crash.wav", "sound/zabun.wav"}},
      {"a hit is not undone by the block crossed after it", {300, 0, 0, 20, 300, 20, 300, 60}, 1,
       0, 3, {"sound/hit.wav", "sound/zabun.wav"}},
      {"a steep shot above the top edge falls back and hits", {300, 10, 0, -10, 300, 100}, 1, 0,
       3, {"sound/hit.wav", "sound/zabun.wav"}, true},
      {"water and right edge on one frame end the round once", {630, 470, 20, 20, -50, -50}, 0,
       0, 2, {"sound/zabun.wav"}, false, 1, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::Reset();
    game = std::make_unique<GameRecord>();
    Outcome out = Fly(c.shot);
    EXPECT_EQ(out.score, c.score);
    EXPECT_EQ(game->highScore, c.score);
    EXPECT_EQ(out.deflected, c.deflected);
    EXPECT_EQ(out.livesAfter, c.livesAfter);
    EXPECT_EQ(out.sounds, c.sounds);
    if (c.risesAboveTheTop) {
      EXPECT_LT(out.minY, 0);
    }
    if (c.frames != 0) {
      EXPECT_EQ(out.frames, c.frames);
    }
    if (c.splashes != -1) {
      EXPECT_EQ(out.splashes, c.splashes);
    }
  }
}

// One step takes the shot from x 270 to 280, within reach of the block at 300; vx 10 becomes -3,
// while vy -2 only gains the usual 0.3 of fall.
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

TEST_F(FlightTest, HitBurstsThirtyStreaksAndReleasesTheTargetUntilTheNextPlacement) {
  StartGame();
  ToReady();
  GameRecord& g = *game;
  int oldTarget = g.targetImage;
  // The first move lands exactly on the target. Adding 0.0 makes the int a double, as braces
  // reject the narrowing.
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
  // With the pressed frame before, this makes a charge of 100, the peak, hence the speed of 16
  // below.
  Frames(99, 1, 190, 305);
  Frame(0, 190, 305);
  ASSERT_EQ(game->phase, Launch);
  Frame(0, 190, 305);  // the Launch frame
  // The pointer is 100 px right of and above (90, 405), so the barrel stands at -45 degrees and
  // the muzzle lies 30 px along it from (100, 385), near (121.2, 363.8).
  EXPECT_NEAR(game->shotX, 100 + 30 * std::cos(-kPi / 4), 1e-9);
  EXPECT_NEAR(game->shotY, 385 + 30 * std::sin(-kPi / 4), 1e-9);
  EXPECT_NEAR(std::hypot(game->shotVX, game->shotVY), 16.0, 1e-9);
  EXPECT_EQ(fake::CallsOf("PlaySoundFile").back().text, "sound/fire.wav");
}

}  // namespace
