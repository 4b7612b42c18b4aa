// result_screen.h -- the result screen's texts: GAMEOVER, the score, the rating from E to S and its comment
#pragma once

#include "game/game_record.h"

// One row of the rating table: for scores from minScore up to the next row's.
struct Rating {
  int minScore;
  const char* line;      // drawn in blue with the big font
  int lineX;             // px
  const char* comment1;  // at (100, 270)
  const char* comment2;  // at (100, 290), or nullptr
  const char* next;      // points missing to the next rating, or nullptr at the top
  int nextY;             // px, the next-rating line's y at x 150
};

const Rating& RatingFor(int score);
void DrawResultTexts(const GameRecord& game);  // Called by the scene in GameOver, after the HUD
