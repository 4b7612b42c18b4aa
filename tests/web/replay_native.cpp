// replay_native.cpp -- a game replayed from a scripted input over the fake platform, printing the final record
//
//   web_replay_native SEED SCRIPT LAST_FRAME
//
// The same seed for both of the game's random streams (game/random.h), and the same
// frame-indexed script (platform/common/input_script.h) as the page's
// ?seed=&input=&hold= hooks: the browser test compares the two records.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fake/fake_platform.h"
#include "game/frame_loop.h"
#include "game/record_text.h"
#include "game/startup.h"
#include "platform/common/input_script.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: web_replay_native SEED SCRIPT LAST_FRAME\n");
    return 2;
  }
  long long seed = std::atoll(argv[1]);
  InputScript script;
  long long lastFrame = std::atoll(argv[3]);
  if (!ParseInputScript(argv[2], &script) || lastFrame < 0) {
    std::fprintf(stderr, "web_replay_native: the script or the last frame cannot be read\n");
    return 2;
  }
  // score.txt is read and written in a folder of its own, fresh as a browser without storage.
  char folder[] = "/tmp/punyura-replay-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 1;

  fake::Reset();
  fake::State& state = fake::Get();
  state.record = false;
  state.calendarTime = seed;
  for (long long frame = 0; frame <= lastFrame + 1; ++frame) {
    ScriptedFrame held = ScriptedInputAt(script, frame);
    state.script.push_back({held.buttons & ~kScriptEscape, held.x, held.y,
                            (held.buttons & kScriptEscape) != 0});
  }

  auto game = std::make_unique<GameRecord>();
  int status = StartUp(game.get());
  for (long long frame = 0; frame <= lastFrame && status == kKeepRunning; ++frame) {
    status = RunFrame(game.get());
  }
  char text[2048];
  FormatRecord(*game, text, sizeof text);
  std::printf("%s\n", text);
  std::filesystem::remove_all(folder);
  return 0;
}
