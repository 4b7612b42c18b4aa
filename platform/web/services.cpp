// services.cpp -- the log on the console, the one-tab lock, the clock, the face and the test hooks from the page's address
#include <cstdio>

#include "platform/backend.h"
#include "platform/web/backend.h"

// The log's lines go to the browser's console, as Log.txt has them on the desktop.
bool LogOpen() { return true; }
void LogEmpty() {}
void LogLine(const char* line, int length) {
  WebLogLine(line, length > 0 && line[length - 1] == '\n' ? length - 1 : length);
}
void LogClose() {}

// A second tab is refused by the page before the module loads (index.html asks the Web Locks
// API); the lock is held for the life of the page and freed when it closes.
LockResult LockTake(const char** where, const char** why) {
  *where = "the page's Web Lock";
  *why = "no Web Locks in this browser";
  return WebLockHeld() != 0 ? LockResult::kTaken : LockResult::kUnavailable;
}
void LockRelease() {}
bool RaiseRunningCopy() { return false; }  // the page says so itself

long long ClockNs() { return static_cast<long long>(WebNowMs() * 1e6); }
void ClockSleepUntil(long long) {}  // the browser's animation frames pace the game (main.cpp)

// The module's files, laid out as the desktop game's folder.
std::FILE* OpenGameFile(const char* path) { return std::fopen(path, "rb"); }

// Cut down to the game's characters at build time and packed into the module's files, beside its
// licence and the note on the original (tools/web/font_subset.py).
bool FontFace(char* path, int size, int* index) {
  *index = 0;
  return std::snprintf(path, static_cast<size_t>(size), "%s", "font/punyura-gothic.ttf") < size;
}

int TestSetting(const char* name, char* value, int size) { return WebQueryParameter(name, value, size); }
