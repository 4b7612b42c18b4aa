// game_fixture.h -- a fresh fake platform, a scratch working folder and a started game
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fake/fake_platform.h"
#include "game/frame_loop.h"
#include "game/game_record.h"
#include "game/startup.h"
#include "unit/scratch_folder.h"

class GameTest : public ::testing::Test {
 protected:
  GameTest() { fake::Reset(); }

  // Start-up as the program does it, with one scripted frame so the window stays open.
  void StartGame() {
    fake::Get().script.assign(1000000, fake::FrameInput{});
    ASSERT_EQ(StartUp(game.get()), kKeepRunning);
  }

  // Plays one frame with this input.
  int Frame(int buttons, int x = 300, int y = 300) {
    fake::State& s = fake::Get();
    s.script[s.frame + 1] = fake::FrameInput{buttons, x, y, false};
    return RunFrame(game.get());
  }
  void Frames(int n, int buttons, int x = 300, int y = 300) {
    for (int i = 0; i < n; ++i) Frame(buttons, x, y);
  }
  // Press and release: the release frame is the click.
  void Click(int x = 300, int y = 300) {
    Frame(1, x, y);
    Frame(0, x, y);
  }
  // From the title to Ready, the images loaded.
  void ToReady() {
    Click();
    Frame(0);  // Loading
    ASSERT_EQ(game->phase, Ready);
  }

  ScratchFolder folder;
  std::unique_ptr<GameRecord> game = std::make_unique<GameRecord>();
};
