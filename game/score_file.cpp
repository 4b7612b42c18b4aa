// score_file.cpp -- reads score.txt whole and has the platform replace it atomically
#include "game/score_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/system.h"

int ParseScoreStream(std::FILE* file, char* text, int textSize) {
  int stored = 0;
  auto next = [&]() {
    int c = std::fgetc(file);
    if (c == EOF || c == '\n') return EOF;  // the first line is all that counts
    if (stored < textSize - 1) text[stored++] = static_cast<char>(c);
    return c;
  };

  int c = next();
  while (c != EOF && std::isspace(c)) c = next();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = next();
  }
  long long value = 0;
  bool digits = false;
  bool overflow = false;
  while (c != EOF && std::isdigit(c)) {
    digits = true;
    if (!overflow) {
      value = value * 10 + (c - '0');
      overflow = value > INT_MAX;
    }
    c = next();
  }
  text[stored] = '\0';
  if (!digits || overflow || (negative && value != 0)) return -1;
  return static_cast<int>(value);
}

namespace {

// A score.txt that is there, or may be, but cannot be read could hold a best score we cannot
// see: it stays as it is, and this run saves nothing.
void KeepUnreadable(GameRecord* game, int error) {
  WriteLog("score.txt cannot be read (%s): it is left as it is, the high score starts at 0 and "
           "is not saved in this run",
           std::strerror(error));
  game->keepScoreFile = true;
}

void Save(GameRecord* game) {
  if (game->keepScoreFile) return;
  if (WriteScoreFile(game->highScore)) game->savedHighScore = game->highScore;
}

}  // namespace

void ReadScoreFile(GameRecord* game) {
  game->highScore = 0;
  game->savedHighScore = 0;
  game->keepScoreFile = false;
  game->highScoreText[0] = '\0';
  std::FILE* file = std::fopen(kScoreFile, "r");
  if (!file) {
    // Only a file that is not there at all is made afresh.
    if (errno != ENOENT) return KeepUnreadable(game, errno);
    WriteScoreFile(0);
    std::strcpy(game->highScoreText, "0");
    return;
  }
  errno = 0;
  int score = ParseScoreStream(file, game->highScoreText, sizeof game->highScoreText);
  int error = errno;
  bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) {
    KeepUnreadable(game, error != 0 ? error : EIO);
  } else if (score < 0) {
    WriteLog("score.txt holds no valid score (\"%s\"); the high score starts at 0",
             game->highScoreText);
  } else {
    game->highScore = score;
    game->savedHighScore = score;
  }
}

void SaveHighScoreOnce(GameRecord* game) {
  if (game->highScoreSaved) return;
  Save(game);
  game->highScoreSaved = true;
}

void SaveNewBestOnQuit(GameRecord* game) {
  if (game->highScore > game->savedHighScore) Save(game);
}

bool WriteScoreFile(int score) {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", score);
  const char* why = "no reason given";
  if (SaveFileAtomically(kScoreFile, text, length, &why)) return true;
  WriteLog("score.txt cannot be saved (%s); the high score %d is kept for this run only", why,
           score);
  return false;
}
