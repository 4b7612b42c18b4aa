// test_hooks.cpp -- test hooks set by the page's address: a fixed seed, scripted input, a frame held on screen
//
// They let a test play the same game in the browser as on the desktop (whose hooks are
// environment variables) and compare the frames. Without ?seed=, ?input= or ?hold= in the address
// nothing here changes anything.
#include <cstdlib>
#include <vector>

#include "platform/common/input_script.h"
#include "platform/web/backend.h"
#include "platform/system.h"

namespace {

constexpr int kMaxParameter = 65536;  // bytes of one parameter's value

bool seedSet = false;
long long seed = 0;
bool scripted = false;
InputScript script;
long long holdFrame = -1;

bool Parameter(const char* name, std::vector<char>* value) {
  value->assign(kMaxParameter, '\0');
  int length = WebQueryParameter(name, value->data(), kMaxParameter);
  if (length < 0) return false;
  if (length >= kMaxParameter) {
    WriteLog("test hook ?%s= is longer than %d bytes: not used", name, kMaxParameter - 1);
    return false;
  }
  return true;
}

bool Number(const std::vector<char>& text, long long* value) {
  char* end = nullptr;
  *value = std::strtoll(text.data(), &end, 10);
  return end != text.data() && *end == '\0';
}

}  // namespace

void ReadTestHooks() {
  std::vector<char> value;
  if (Parameter("seed", &value)) {
    seedSet = Number(value, &seed);
    WriteLog(seedSet ? "test hook: seed %s" : "test hook: seed \"%s\" is no number: not used",
             value.data());
  }
  if (Parameter("input", &value)) {
    scripted = ParseInputScript(value.data(), &script);
    if (scripted) {
      WriteLog("test hook: scripted input, %d entries", static_cast<int>(script.entries.size()));
    } else {
      WriteLog("test hook: input script cannot be read: not used");
    }
  }
  if (Parameter("hold", &value)) {
    if (!Number(value, &holdFrame) || holdFrame < 0) holdFrame = -1;
    WriteLog("test hook: hold after frame %lld", holdFrame);
  }
}

bool HookedSeed(long long* value) {
  if (seedSet) *value = seed;
  return seedSet;
}

bool HookedInput(long long frame, int* buttons, int* x, int* y, bool* escape) {
  if (!scripted) return false;
  ScriptedFrame held = ScriptedInputAt(script, frame);
  *buttons = held.buttons & ~kScriptEscape;
  *x = held.x;
  *y = held.y;
  *escape = (held.buttons & kScriptEscape) != 0;
  return true;
}

long long HookedHoldFrame() { return holdFrame; }
