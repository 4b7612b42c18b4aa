// title_screen.h -- the title picture and its caption
#pragma once

#include "game/game_record.h"

// Called first in every frame the title shows, under everything else.
void DrawTitleScreen(const GameRecord& game);
