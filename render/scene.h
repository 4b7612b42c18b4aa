// scene.h -- draws the whole frame in its fixed order, HUD texts on top
#pragma once

#include "game/game_record.h"

// Called once per frame after the phase step. Sets the bobbing target's y.
void DrawScene(GameRecord* game);
