// game_main.h -- the game's entry: start-up, then the frame loop until Escape or close
#pragma once

// Returns the exit status: 0 when the window was closed, -1 on Escape or when
// the platform cannot start.
int GameMain();
