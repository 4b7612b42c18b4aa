// targets.cpp -- target and block placement for the score tiers, and the bobbing swing
#include "game/targets.h"

#include <cmath>

#include "game/asset_files.h"
#include "game/random.h"
#include "platform/graphics.h"

namespace {

constexpr double kDegree = kPi / 180.0;  // radians
constexpr double kBlockTurn = 0.2617993950843811;  // 15°, clockwise from the line to the cannon

// On an arc round the barrel pivot; the radius is drawn before the angle.
void PlaceOnArc(GameRecord* game, int radiusBase, int angleRange) {
  game->targetRadius = RandomNumber() % 100 + radiusBase;
  game->targetAngle = (RandomNumber() % angleRange) * kDegree;
  game->targetX = static_cast<int>(kPivotX + game->targetRadius * std::cos(game->targetAngle));
  game->targetY = static_cast<int>(kPivotY - game->targetRadius * std::sin(game->targetAngle));
}

void PlaceBobbing(GameRecord* game) {
  game->targetMoving = 1;
  game->bobPhase = 0;
  game->bobOffset = 0;
  game->targetRadius = RandomNumber() % 150;
  game->targetX = RandomNumber() % 200 + 350;
}

}  // namespace

void PlaceFirstTarget(GameRecord* game) { PlaceOnArc(game, 200, 80); }

void PlaceTargetAfterHit(GameRecord* game) {
  const int s = game->score;
  game->targetImage = LoadImage(kTargetPicture);

  if (s < kFarTier) {
    PlaceOnArc(game, 200, 80);
  } else if (s < kBobbingTier || (s >= kBlockTier && s < kFastBobbingTier)) {
    if (s >= kBlockTier) game->targetMoving = 0;
    PlaceOnArc(game, 430, 45);
  } else if (s < kBlockTier) {
    PlaceBobbing(game);  // targetY follows from the swing at the end of this frame
  } else {
    PlaceBobbing(game);
    game->bobSpeed = kBobSpeedFast;
    game->targetY = static_cast<int>(kBobBaseY - game->targetRadius);
  }

  if (s >= kFastBobbingTier) {
    game->blockX = game->targetX - 50;
    game->blockY = game->targetY - (RandomNumber() % 120 + 80);
  } else if (s >= kBlockTier) {
    int distance = RandomNumber() % 100 + 50;
    double toward = std::atan2(kAimOriginY - game->targetY, kAimOriginX - game->targetX) + kBlockTurn;
    game->blockX = static_cast<int>(game->targetX + distance * std::cos(toward));
    game->blockY = static_cast<int>(game->targetY + distance * std::sin(toward));
  }
}

void AdvanceBobbing(GameRecord* game) {
  game->bobPhase += game->bobSpeed;
  game->bobOffset = game->bobPhase;
  if (game->bobPhase >= kBobPeriod) {
    game->bobPhase = 0;
    game->bobOffset = 0;
  } else if (game->bobPhase >= kBobHeight) {
    game->bobOffset = kBobPeriod - game->bobPhase;
  }
}

int BobbingTargetY(const GameRecord& game) {
  return static_cast<int>(kBobBaseY - game.targetRadius - game.bobOffset);
}
