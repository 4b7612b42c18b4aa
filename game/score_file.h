// score_file.h -- the best score kept in score.txt beside the game
#pragma once

#include <cstdio>

#include "game/game_record.h"

constexpr const char* kScoreFile = "score.txt";

// Reads the first line of a score file as atoi would (leading white space,
// optional sign, digits up to the first other character). Stores the start of
// the line, NUL-terminated, into text. Returns the score, or -1 when the line
// holds no digits, is negative or does not fit an int.
int ParseScoreStream(std::FILE* file, char* text, int textSize);

// Called once at start-up: fills highScore and highScoreText. A missing file is created
// holding "0"; a damaged one reads as 0 with one line in the log; one that is there but
// cannot be read (no permission, a read error, not a file) reads as 0 with one line in the
// log and is never written in this run.
void ReadScoreFile(GameRecord* game);

// Called every frame of GameOver: saves the high score on the result screen's first frame.
void SaveHighScoreOnce(GameRecord* game);
// Called when the player leaves (Escape or the close button), before the platform shuts
// down: saves the high score if it beats what score.txt holds. Otherwise writes nothing.
void SaveNewBestOnQuit(GameRecord* game);

// Has the platform replace score.txt with the score, whole (SaveFileAtomically), so the
// file always holds a whole score. Returns false, after one line in the log, when it cannot.
bool WriteScoreFile(int score);
