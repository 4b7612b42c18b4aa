// frame_loop.h -- one pass of the frame loop, the eight phase steps and the restart
#pragma once

#include "game/game_record.h"

constexpr int kKeepRunning = 1;  // RunFrame's answer while the game goes on

// Runs one whole frame. Returns kKeepRunning, or the exit status (-1 after
// Escape, 0 once the window is closed); by then a new best is saved and the
// platform is shut down.
int RunFrame(GameRecord* game);

void ReadMouse(GameRecord* game);  // Called every frame before the phase step
// Runs the current phase's step; returns true on the frame of a restart.
bool StepPhase(GameRecord* game);
void UpdateHelpFlags(GameRecord* game);  // Called after the phase step, except on a restart
void Restart(GameRecord* game);  // Called by GameOver on a click
// Called every frame after the phase step and the help flags, before the drawing: what moves
// by itself (the fog comes, the particles fly and age, a bobbing target takes its height).
void AdvanceEffects(GameRecord* game);

// The frame's drawing, the one thing the loop asks of render/, which implements it: draws
// everything from the record and changes nothing. Called once per frame after every update.
void DrawFrame(const GameRecord& game);

inline bool IsClick(const GameRecord& game) {
  return game.heldFrames == 0 && game.prevHeldFrames != 0;
}
