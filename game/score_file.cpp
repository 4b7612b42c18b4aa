// score_file.cpp -- reads score.txt whole and replaces it atomically
#include "game/score_file.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/system.h"

namespace {

constexpr const char* kScoreTempFile = "score.txt.tmp";

}  // namespace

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

void ReadScoreFile(GameRecord* game) {
  game->highScore = 0;
  game->highScoreText[0] = '\0';
  std::FILE* file = std::fopen(kScoreFile, "r");
  if (!file) {
    if (errno == ENOENT) {
      WriteScoreFile(0);
    } else {
      WriteLog("score.txt cannot be read (%s); the high score starts at 0", std::strerror(errno));
    }
    std::strcpy(game->highScoreText, "0");
    return;
  }
  int score = ParseScoreStream(file, game->highScoreText, sizeof game->highScoreText);
  bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) {
    WriteLog("score.txt cannot be read; the high score starts at 0");
  } else if (score < 0) {
    WriteLog("score.txt holds no valid score (\"%s\"); the high score starts at 0",
             game->highScoreText);
  } else {
    game->highScore = score;
  }
}

void SaveHighScoreOnce(GameRecord* game) {
  if (game->highScoreSaved) return;
  WriteScoreFile(game->highScore);
  game->highScoreSaved = true;
}

bool WriteScoreFile(int score) {
  std::FILE* file = std::fopen(kScoreTempFile, "w");
  if (!file) {
    WriteLog("score.txt cannot be saved (%s); the high score %d is kept for this run only",
             std::strerror(errno), score);
    return false;
  }
  bool written = std::fprintf(file, "%d", score) > 0;
  written = std::fflush(file) == 0 && written;
  written = fsync(fileno(file)) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (written && std::rename(kScoreTempFile, kScoreFile) == 0) return true;
  int error = errno;
  std::remove(kScoreTempFile);
  WriteLog("score.txt cannot be saved (%s); the high score %d is kept for this run only",
           std::strerror(error), score);
  return false;
}
