// shot.h -- the launch, the flight under gravity and the end of a round
#pragma once

#include "game/game_record.h"

constexpr double kMuzzleDistance = 30.0;  // px from the barrel pivot along the aim
constexpr double kGravity = 0.3;          // px per frame², added to shotVY
constexpr double kBaseSpeed = 6.0;        // px per frame
constexpr double kSpeedPerCharge = 0.1;   // px per frame, per frame of effective charge
constexpr double kHitDistance = 32.0;     // px, for the target and the block
constexpr double kDeflection = -0.3;      // multiplies shotVX on the block
constexpr double kWaterLine = 480.0;      // px, the shot splashes below it
constexpr double kRightEdge = 640.0;      // px, the shot is gone beyond it
constexpr int kHitBurstCount = 30;        // particles
constexpr int kSplashCount = 31;          // particles

// The charge rises to 100 frames and falls after, in step with the ring.
double LaunchSpeed(int charge);

void FireShot(GameRecord* game);  // Called by the Launch phase
// Called every frame of Flight; returns true once the shot has left the playfield.
bool AdvanceShot(GameRecord* game);
void SettleRound(GameRecord* game);  // Called by RoundEnd; picks the next phase
