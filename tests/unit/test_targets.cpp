// test_targets.cpp -- placement by score tier over many seeds, and the bobbing swing
#include <cmath>

#include "game/random.h"
#include "game/shot.h"
#include "game/targets.h"
#include "game_fixture.h"

namespace {

// Checks where a hit puts the next target and its block for each score tier, and how a bobbing
// target swings. PlaceAt seeds the random stream before placing on a fresh record, so a failing
// score and seed can be repeated. The two Expect helpers hold what the tiers share: a still target
// on an arc, or a bobbing one in a column range. The remaining tests cover changes between tiers,
// a miss, and the swing from its phase to the drawn target.
class TargetTest : public GameTest {
 protected:
  GameRecord PlaceAt(int score, unsigned seed) {
    SeedRandom(seed);
    GameRecord g;
    g.score = score;
    PlaceTargetAfterHit(&g);
    return g;
  }
};

void ExpectOnArc(const GameRecord& g, int radiusMin, int degreesMax) {
  EXPECT_GE(g.targetRadius, radiusMin);
  EXPECT_LT(g.targetRadius, radiusMin + 100);
  double degrees = g.targetAngle * 180.0 / kPi;
  EXPECT_GE(degrees, -1e-9);
  EXPECT_LE(degrees, degreesMax + 1e-9);
  EXPECT_NEAR(degrees, std::round(degrees), 1e-9) << "whole degrees";
  // The cast drops the fraction: radius 200 at 30 degrees gives 100 + 173.2, so x is 273. In y the
  // sine is subtracted because screen y grows downwards.
  EXPECT_EQ(g.targetX, static_cast<int>(100 + g.targetRadius * std::cos(g.targetAngle)));
  EXPECT_EQ(g.targetY, static_cast<int>(385 - g.targetRadius * std::sin(g.targetAngle)));
  EXPECT_EQ(g.targetMoving, 0);
}

void ExpectBobbing(const GameRecord& g, int speed) {
  EXPECT_EQ(g.targetMoving, 1);
  EXPECT_EQ(g.bobPhase, 0);
  EXPECT_EQ(g.bobSpeed, speed);
  // For a bobbing target this is no distance from the cannon but a height above y 335, so the
  // target rests between 186 and 335.
  EXPECT_GE(g.targetRadius, 0);
  EXPECT_LT(g.targetRadius, 150);
  EXPECT_GE(g.targetX, 350);
  EXPECT_LT(g.targetX, 550);
}

TEST_F(TargetTest, EveryTierStaysInItsRangesOverManySeeds) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    for (int s : {1, 4}) {
      GameRecord g = PlaceAt(s, seed);
      ExpectOnArc(g, 200, 79);
      EXPECT_EQ(g.blockX, -50);
    }
    // The longer radius needs the flatter arc to stay on screen: just under 530 px reaches x 630
    // at 0 degrees and about y 17 at 44.
    for (int s : {5, 9}) ExpectOnArc(PlaceAt(s, seed), 430, 44);
    for (int s : {10, 14}) {
      GameRecord g = PlaceAt(s, seed);
      ExpectBobbing(g, 2);
      EXPECT_EQ(g.blockX, -50);
    }
    for (int s : {15, 19}) {
      GameRecord g = PlaceAt(s, seed);
      ExpectOnArc(g, 430, 44);
      // In front of the target, on the cannon's side.
      double fromTarget = std::hypot(g.blockX - g.targetX, g.blockY - g.targetY);
      EXPECT_GE(fromTarget, 48);
      EXPECT_LE(fromTarget, 151);
      EXPECT_LT(std::hypot(g.blockX - 90, g.blockY - 405),
                std::hypot(g.targetX - 90, g.targetY - 405));
      EXPECT_LT(g.blockX, g.targetX);
    }
    for (int s : {20, 31}) {
      GameRecord g = PlaceAt(s, seed);
      ExpectBobbing(g, 4);
      EXPECT_EQ(g.targetY, static_cast<int>(335 - g.targetRadius));
      EXPECT_EQ(g.blockX, g.targetX - 50);
      EXPECT_GE(g.targetY - g.blockY, 80);
      EXPECT_LE(g.targetY - g.blockY, 199);
    }
  }
}

TEST_F(TargetTest, FifteenStopsTheBobbingAndTheBlockTurnsFifteenDegreesOffTheLine) {
  SeedRandom(5);
  GameRecord g;
  g.targetMoving = 1;
  g.score = 15;
  PlaceTargetAfterHit(&g);
  EXPECT_EQ(g.targetMoving, 0);
  double line = std::atan2(405.0 - g.targetY, 90.0 - g.targetX);
  double toBlock = std::atan2(g.blockY - g.targetY, g.blockX - g.targetX);
  // The remainder undoes atan2's jump at 180 degrees: a line at 177 and a block at -168 differ by
  // -345, which becomes 15. The tolerance, about 1.7 degrees, absorbs whole-pixel positions.
  EXPECT_NEAR(std::remainder(toBlock - line, 2 * kPi), 15 * kPi / 180, 0.03);
}

TEST_F(TargetTest, FastBobbingReturnsToSlowAtTheRestart) {
  StartGame();
  game->score = 20;
  PlaceTargetAfterHit(game.get());
  EXPECT_EQ(game->bobSpeed, 4);
  Restart(game.get());
  EXPECT_EQ(game->bobSpeed, 2);
  EXPECT_EQ(game->targetMoving, 0);
}

TEST_F(TargetTest, AMissMovesNeitherTargetNorBlock) {
  GameRecord g;
  g.targetX = 400;
  g.targetY = 200;
  g.blockX = 350;
  g.blockY = 250;
  // A score from the tier with a block, so placing again by mistake would show in both positions.
  g.score = 17;
  SettleRound(&g);
  EXPECT_EQ(g.targetX, 400);
  EXPECT_EQ(g.targetY, 200);
  EXPECT_EQ(g.blockX, 350);
  EXPECT_EQ(g.blockY, 250);
  EXPECT_TRUE(fake::CallsOf("LoadImage").empty());
}

// The phase grows by the speed and wraps at 400; the offset equals the phase up to 200, then 400
// minus it, so 101 frames at speed 2 give 202 and 198.
TEST_F(TargetTest, BobbingSwingsUpAndBackDownOncePerPeriod) {
  const struct {
    int speed, frames, phase, offset;
  } cases[] = {{2, 1, 2, 2},     {2, 100, 200, 200}, {2, 101, 202, 198},
               {2, 199, 398, 2}, {2, 200, 0, 0},     {4, 50, 200, 200},
               {4, 99, 396, 4},  {4, 100, 0, 0}};
  for (const auto& c : cases) {
    GameRecord g;
    g.bobSpeed = c.speed;
    for (int i = 0; i < c.frames; ++i) AdvanceBobbing(&g);
    EXPECT_EQ(g.bobPhase, c.phase) << c.speed << " x " << c.frames;
    EXPECT_EQ(g.bobOffset, c.offset) << c.speed << " x " << c.frames;
  }
}

TEST_F(TargetTest, BobbingTargetIsDrawnAndHitWhereTheSwingPutsIt) {
  StartGame();
  ToReady();
  game->score = 10;
  PlaceTargetAfterHit(game.get());
  int radius = static_cast<int>(game->targetRadius);
  Frame(0);  // bobPhase 2 this frame
  EXPECT_EQ(game->targetY, static_cast<int>(335 - game->targetRadius - 2));
  auto drawn = fake::CallsOf("DrawImageRotated");
  bool found = false;
  // Image and y must match in one call, or another sprite at that height could pass for the
  // target.
  for (const auto& c : drawn)
    if (int(c.args.back()) == game->targetImage && int(c.args[1]) == 333 - radius) found = true;
  EXPECT_TRUE(found);
}

}  // namespace
