// game_main.cpp -- owns the one game record from start-up to exit
#include "game/game_main.h"

#include <memory>

#include "game/frame_loop.h"
#include "game/startup.h"

int GameMain() {
  // The record holds the particle pool; it lives on the heap, allocated once.
  auto game = std::make_unique<GameRecord>();
  int status = StartUp(game.get());
  while (status == kKeepRunning) status = RunFrame(game.get());
  return status;
}
