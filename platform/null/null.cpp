// null.cpp -- the null backend: the frames run headless as fast as they come, nothing shown or heard; the port a new platform starts from
//
// Log.txt and the atomic save are POSIX's (platform/posix), as on the desktop.
#include <chrono>
#include <cstdio>

#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/null/null.h"
#include "platform/soft/core.h"
#include "platform/audio/mixer.h"
#include "platform/system.h"

namespace {

int heldButtons = 0;  // as last handed over
long long changedPixels = 0;

}  // namespace

// Handed over at once, as a platform that delivers its events of its own accord does: the next
// frame reads them.
void NullSetInput(int buttons, int x, int y) {
  for (int bit : {kMouseLeft, kMouseRight, kMouseMiddle}) {
    if ((buttons & bit) != (heldButtons & bit)) OnButton(bit, (buttons & bit) != 0);
  }
  heldButtons = buttons;
  OnPointer(x, y);
}

long long NullChangedPixels() { return changedPixels; }

LockResult LockTake(const char** where, const char** why) {
  *where = "none (the null backend)";
  *why = "";
  return LockResult::kTaken;
}
void LockRelease() {}
bool RaiseRunningCopy() { return false; }

bool VideoOpen(const char*, int width, int height, const char** why) {
  *why = "no memory for the back buffer";
  heldButtons = 0;
  NullSetInput(0, 300, 300);
  return CreateBackBuffer(width, height);
}
void VideoShow(const Surface&, const Rect* changed, int changedCount) {
  for (int i = 0; i < changedCount; ++i) changedPixels += Area(changed[i]);
}
void VideoShowAgain() {}
void VideoClose() { DestroyBackBuffer(); }

void EventsPump() {}
bool EventsWait() { return false; }  // nothing ever happens: a held frame ends at once

long long ClockNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
void ClockSleepUntil(long long) {}  // as fast as the frames come

std::FILE* OpenGameFile(const char* path) { return std::fopen(path, "rb"); }

// The face a build ships beside the game, else the desktop's IPAGothic where Debian puts it.
bool FontFace(char* path, int size, int* index) {
  *index = 0;
  for (const char* candidate :
       {"font/punyura-gothic.ttf", "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"}) {
    std::FILE* file = OpenGameFile(candidate);
    if (file == nullptr) continue;
    std::fclose(file);
    return std::snprintf(path, static_cast<size_t>(size), "%s", candidate) < size;
  }
  return false;
}

int TestSetting(const char* name, char* value, int size) {
  return EnvironmentTestSetting(name, value, size);
}

// No audio device: the mixer's sound calls do nothing.
bool AudioOpen(int) {
  WriteLog("no audio device (the null backend): sounds are off");
  return false;
}
void AudioPause(bool) {}
void AudioClose() {}
