// frame_loop.h -- one pass of the frame loop, the eight phase steps and the restart
#pragma once

#include "game/game_record.h"

constexpr int kKeepRunning = 1;  // RunFrame's answer while the game goes on

// Runs one whole frame. Returns kKeepRunning, or the exit status (-1 after
// Escape, 0 once the window is closed); the platform is shut down by then.
int RunFrame(GameRecord* game);

void ReadMouse(GameRecord* game);  // Called every frame before the phase step
// Runs the current phase's step; returns true on the frame of a restart.
bool StepPhase(GameRecord* game);
void UpdateHelpFlags(GameRecord* game);  // Called after the phase step, except on a restart
void Restart(GameRecord* game);  // Called by GameOver on a click

inline bool IsClick(const GameRecord& game) {
  return game.heldFrames == 0 && game.prevHeldFrames != 0;
}
