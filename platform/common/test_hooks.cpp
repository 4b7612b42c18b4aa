// test_hooks.cpp -- test hooks: a fixed seed, scripted input, a frame held on screen
//
// They let a test play the same game on every backend and compare the frames. A backend reads
// them where its platform keeps such things (TestSetting): the desktop's environment
// (PUNYURA_TEST_SEED, PUNYURA_TEST_INPUT, PUNYURA_TEST_HOLD), the page's address (?seed=,
// ?input=, ?hold=).
//   seed   seeds the game's random numbers, as the calendar time would
//   input  the player's input frame by frame (platform/common/input_script.h)
//   hold   after this frame the game stands still with it on screen until the window is closed
// Without them nothing here changes anything.
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/backend.h"
#include "platform/common/input_script.h"
#include "platform/common/shared.h"
#include "platform/system.h"

namespace {

constexpr int kMaxSetting = 65536;  // bytes of one hook's value, its NUL included

bool seedSet = false;
long long seed = 0;
bool scripted = false;
InputScript script;
long long holdFrame = -1;
long long framesPresented = 0;  // also the number of the frame under way

bool Setting(const char* name, std::vector<char>* value) {
  value->assign(kMaxSetting, '\0');
  int length = TestSetting(name, value->data(), kMaxSetting);
  if (length < 0) return false;
  if (length >= kMaxSetting) {
    WriteLog("test hook %s is longer than %d bytes: not used", name, kMaxSetting - 1);
    return false;
  }
  return true;
}

bool Number(const char* text, long long* value) {
  char* end = nullptr;
  *value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

void ReadTestHooks() {
  framesPresented = 0;
  seedSet = false;
  scripted = false;
  holdFrame = -1;
  std::vector<char> value;
  if (Setting("seed", &value)) {
    seedSet = Number(value.data(), &seed);
    WriteLog(seedSet ? "test hook: seed %s" : "test hook: seed \"%s\" is no number: not used",
             value.data());
  }
  if (Setting("input", &value)) {
    scripted = ParseInputScript(value.data(), &script);
    if (scripted) {
      WriteLog("test hook: scripted input, %d entries", static_cast<int>(script.entries.size()));
    } else {
      WriteLog("test hook: input script cannot be read: not used");
    }
  }
  if (Setting("hold", &value)) {
    if (!Number(value.data(), &holdFrame) || holdFrame < 0) holdFrame = -1;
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

long long FrameIndex() { return framesPresented; }

bool HoldReached() { return holdFrame >= 0 && framesPresented > holdFrame; }

long long CalendarTime() {
  long long hooked = 0;
  if (HookedSeed(&hooked)) return hooked;  // the test hook's seed stands in for the time
  return static_cast<long long>(std::time(nullptr));
}
