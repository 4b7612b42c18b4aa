// main.cpp -- process entry of the SDL build: answers the command line, else runs the game and returns its status
#include "game/game_main.h"
#include "platform/common/command_line.h"

int main(int argc, char** argv) {
  int status = 0;
  if (CommandLineAnswers(argc, argv, &status)) return status;
  return GameMain();
}
