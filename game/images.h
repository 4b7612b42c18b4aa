// images.h -- the set of game pictures, loaded when a game starts and released at the restart
#pragma once

#include "game/game_record.h"

void LoadGameImages(GameRecord* game);  // Called by the Loading phase
void ReleaseGameImages(GameRecord* game);  // Called by the restart
