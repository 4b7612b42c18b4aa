// shot.cpp -- fires the ぷにゅら, flies it, tests it against target, block, water and edge
#include "game/shot.h"

#include <algorithm>
#include <cmath>

#include "game/aim.h"
#include "game/asset_files.h"
#include "game/targets.h"
#include "platform/graphics.h"
#include "platform/sound.h"

namespace {

// The limit is inclusive, measured as a straight line: offsets of 20 and 24 px give about 31.2 and
// touch, 20 and 25 give about 32.02 and miss.
bool Touches(const GameRecord& game, int x, int y) {
  double dx = game.shotX - x;
  double dy = game.shotY - y;
  return std::sqrt(dx * dx + dy * dy) <= kHitDistance;
}

}  // namespace

// A hold of 150 frames is worth 50, so it launches at 6 + 0.1 * 50 = 11 px per frame, the same as
// a hold of 50.
double LaunchSpeed(int charge) { return kBaseSpeed + kSpeedPerCharge * EffectiveCharge(charge); }

// Position and velocity share one angle, so the shot starts on the barrel's line and leaves along
// it. y grows downwards, so an upward aim has a negative sine and gravity works against it.
void FireShot(GameRecord* game) {
  PlaySoundFile(kFireSound);
  double angle = AimAngleTo(game->pressX, game->pressY);
  game->aimAngle = angle;
  game->shotX = kPivotX + kMuzzleDistance * std::cos(angle);
  game->shotY = kPivotY + kMuzzleDistance * std::sin(angle);
  double speed = LaunchSpeed(game->charge);
  game->shotVX = speed * std::cos(angle);
  game->shotVY = speed * std::sin(angle);
}

bool AdvanceShot(GameRecord* game) {
  // Moves with the velocity from before this frame's pull.
  game->shotX += game->shotVX;
  game->shotY += game->shotVY;
  game->shotVY += kGravity;

  // A shot that has bounced off the block can no longer score.
  if (!game->deflected && Touches(*game, game->targetX, game->targetY)) {
    // Released before the handle is overwritten; PlaceTargetAfterHit loads the picture again when
    // the round settles.
    ReleaseImage(game->targetImage);
    game->targetImage = kNoImage;
    PlaySoundFile(kHitSound);
    for (int i = 0; i < kHitBurstCount; ++i) {
      EmitHitBurst(&game->particles, game->creatureImage, game->targetX, game->targetY);
    }
    game->score += 1;
    game->highScore = std::max(game->highScore, game->score);
    game->targetX = -50;  // so the same target cannot be hit twice
    game->targetY = -50;
    game->hitThisShot = 1;
    game->scoredThisShot = 1;
  }

  // Once a shot has scored, the block can no longer spoil it.
  if (!game->scoredThisShot && !game->deflected && Touches(*game, game->blockX, game->blockY)) {
    PlaySoundFile(kCrashSound);
    // Turns the shot back at 0.3 of its sideways speed, 10 becoming -3; shotVY is kept, so it goes
    // on falling as before.
    game->shotVX = kDeflection * game->shotVX;
    game->hitThisShot = 0;
    // Also keeps the block from being tested again next frame, when the shot may still be within
    // reach and would be turned round once more.
    game->deflected = 1;
  }

  bool over = false;
  // A shot flying left or upwards ends here too, since gravity brings it down in time.
  if (game->shotY > kWaterLine) {
    for (int i = 0; i < kSplashCount; ++i) {
      EmitSplash(&game->particles, game->splashImage, static_cast<int>(game->shotX));
    }
    PlaySoundFile(kSplashSound);
    over = true;
  }
  // Beyond the right edge the round ends without a splash.
  if (game->shotX > kRightEdge) over = true;
  return over;
}

// The hit flag decides between a new target and a lost life, so it is read before the flags are
// cleared for the next shot.
void SettleRound(GameRecord* game) {
  if (game->hitThisShot) {
    PlaceTargetAfterHit(game);
  } else {
    game->lives -= 1;
  }
  game->shotX = kPivotX;
  game->shotY = kPivotY;
  game->shotVX = 0.0;
  game->shotVY = 0.0;
  game->hitThisShot = 0;
  game->scoredThisShot = 0;
  game->deflected = 0;
  // Tested after the life is taken, so a miss on the last life goes straight to GameOver.
  game->phase = game->lives <= 0 ? GameOver : Ready;
}
