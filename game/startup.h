// startup.h -- fills the game record before the first frame
#pragma once

#include "game/game_record.h"

// Returns kKeepRunning to enter the frame loop, or the exit status: -1 when
// the platform cannot start, 0 when the window was already closed.
int StartUp(GameRecord* game);
