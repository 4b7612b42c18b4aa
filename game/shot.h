// shot.h -- the launch, the flight under gravity and the end of a round
#pragma once

#include "game/game_record.h"

constexpr double kMuzzleDistance = 30.0;  // px from the barrel pivot along the aim
constexpr double kGravity = 0.3;          // px per frame², added to shotVY
constexpr double kBaseSpeed = 6.0;        // px per frame
constexpr double kSpeedPerCharge = 0.1;   // px per frame, per frame of effective charge
constexpr int kFullCharge = 100;          // frames held: the charge peaks here and falls after
constexpr double kFullPowerSpeed = kBaseSpeed + kSpeedPerCharge * kFullCharge;  // px per frame, 16
constexpr double kHitDistance = 32.0;     // px, for the target and the block
constexpr double kDeflection = -0.3;      // multiplies shotVX on the block
constexpr double kWaterLine = 480.0;      // px, the shot splashes below it
constexpr double kRightEdge = 640.0;      // px, the shot is gone beyond it
constexpr int kHitBurstCount = 30;        // particles
constexpr int kSplashCount = 31;          // particles

// What a hold of this many frames is worth: rising to kFullCharge, falling after it. The
// launch speed and the charge ring both follow it.
inline int EffectiveCharge(int heldFrames) {
  return heldFrames <= kFullCharge ? heldFrames : 2 * kFullCharge - heldFrames;
}
double LaunchSpeed(int charge);

void FireShot(GameRecord* game);  // Called by the Launch phase
// Called every frame of Flight; returns true once the shot has left the playfield.
bool AdvanceShot(GameRecord* game);
void SettleRound(GameRecord* game);  // Called by RoundEnd; picks the next phase
