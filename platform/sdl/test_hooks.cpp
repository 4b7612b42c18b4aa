// test_hooks.cpp -- test hooks set by environment variables: a fixed seed, scripted input, a frame held on screen
//
// They let a test play the same game on the desktop as in the browser (whose hooks are the
// page's ?seed=, ?input= and ?hold=) and compare the frames:
//   PUNYURA_TEST_SEED   seeds rand() (as the calendar time would) and the platform's generator
//   PUNYURA_TEST_INPUT  the player's input frame by frame (platform/common/input_script.h)
//   PUNYURA_TEST_HOLD   after this frame the game stands still with it on screen until closed
// Without them nothing here changes anything.
#include <cstdlib>

#include "platform/common/input_script.h"
#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

bool seedSet = false;
long long seed = 0;
bool scripted = false;
InputScript script;
long long holdFrame = -1;
long long framesPresented = 0;  // also the number of the frame under way

bool Number(const char* text, long long* value) {
  char* end = nullptr;
  *value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

void ReadTestHooks() {
  framesPresented = 0;
  if (const char* value = std::getenv("PUNYURA_TEST_SEED")) {
    seedSet = Number(value, &seed);
    WriteLog(seedSet ? "test hook: seed %s" : "test hook: seed \"%s\" is no number: not used", value);
  }
  if (const char* value = std::getenv("PUNYURA_TEST_INPUT")) {
    scripted = ParseInputScript(value, &script);
    if (scripted) {
      WriteLog("test hook: scripted input, %d entries", static_cast<int>(script.entries.size()));
    } else {
      WriteLog("test hook: input script cannot be read: not used");
    }
  }
  if (const char* value = std::getenv("PUNYURA_TEST_HOLD")) {
    if (!Number(value, &holdFrame) || holdFrame < 0) holdFrame = -1;
    WriteLog("test hook: hold after frame %lld", holdFrame);
  }
}

bool HookedSeed(long long* value) {
  if (seedSet) *value = seed;
  return seedSet;
}

bool HookedInput(int* buttons, int* x, int* y, bool* escape) {
  if (!scripted) return false;
  ScriptedFrame held = ScriptedInputAt(script, framesPresented);
  *buttons = held.buttons & ~kScriptEscape;
  *x = held.x;
  *y = held.y;
  *escape = (held.buttons & kScriptEscape) != 0;
  return true;
}

void CountFramePresented() { ++framesPresented; }

bool HoldReached() { return holdFrame >= 0 && framesPresented > holdFrame; }
