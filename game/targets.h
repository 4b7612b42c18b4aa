// targets.h -- where the target and the block go, by score tier, and the bobbing
#pragma once

#include "game/game_record.h"

// The score steps of the game, by the score a hit has just made: each brings another kind of
// target, and the result screen rates a score by the same steps, with one more at the top.
constexpr int kFarTier = 5;           // far targets on a wide arc; rating D
constexpr int kBobbingTier = 10;      // targets bobbing at the right; rating C
constexpr int kBlockTier = 15;        // far again, the block in front of them; rating B
constexpr int kFastBobbingTier = 20;  // bobbing twice as fast, the block beside; rating A
constexpr int kTopRating = 25;        // rating S

constexpr int kBobPeriod = 400;    // bobPhase wraps here
constexpr int kBobHeight = 200;    // px, the bobbing target's swing
constexpr double kBobBaseY = 335.0;  // px, bottom line of the swing, before the radius
constexpr int kBobSpeedSlow = 2;
constexpr int kBobSpeedFast = 4;

void PlaceFirstTarget(GameRecord* game);  // at start-up and at every restart
void PlaceTargetAfterHit(GameRecord* game);  // Called by RoundEnd after a hit
void AdvanceBobbing(GameRecord* game);  // Called every frame in every phase
// The bobbing target's height for this frame; set every frame after the phase step.
int BobbingTargetY(const GameRecord& game);
