// null.cpp -- the null backend: frames run headless as fast as they come, nothing shown, heard or kept; the port a new platform starts from
#include <chrono>

#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/null/null.h"
#include "platform/soft/core.h"

namespace {

int heldButtons = 0;
int reportedButtons = 0;  // as last handed over
int pointerX = 300;
int pointerY = 300;
long long changedPixels = 0;

}  // namespace

void NullSetInput(int buttons, int x, int y) {
  heldButtons = buttons;
  pointerX = x;
  pointerY = y;
}

long long NullChangedPixels() { return changedPixels; }

bool LogOpen() { return true; }
void LogEmpty() {}
void LogLine(const char*, int) {}
void LogClose() {}

LockResult LockTake(const char** where, const char** why) {
  *where = "none (the null backend)";
  *why = "";
  return LockResult::kTaken;
}
void LockRelease() {}
bool RaiseRunningCopy() { return false; }

bool VideoOpen(const char*, int width, int height, const char** why) {
  *why = "no memory for the back buffer";
  return CreateBackBuffer(width, height);
}
void VideoShow(const Surface&, const Rect* changed, int changedCount) {
  for (int i = 0; i < changedCount; ++i) changedPixels += Area(changed[i]);
}
void VideoShowAgain() {}
void VideoClose() { DestroyBackBuffer(); }

void EventsPump() {
  for (int bit : {kMouseLeft, kMouseRight, kMouseMiddle}) {
    if ((heldButtons & bit) != (reportedButtons & bit)) OnButton(bit, (heldButtons & bit) != 0);
  }
  reportedButtons = heldButtons;
  OnPointer(pointerX, pointerY);
}
bool EventsWait() { return false; }  // nothing ever happens: a held frame ends at once

long long ClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
void ClockSleepUntil(long long) {}  // as fast as the frames come

bool FontFace(char*, int, int*) { return false; }

int TestSetting(const char* name, char* value, int size) {
  return EnvironmentTestSetting(name, value, size);
}
