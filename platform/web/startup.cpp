// startup.cpp -- PlatformInit and PlatformShutdown: the order the web backend comes up and goes in
#include "platform/common/fonts.h"
#include "platform/system.h"
#include "platform/web/backend.h"

namespace {

bool running = false;  // between a successful PlatformInit and PlatformShutdown

}  // namespace

int PlatformInit(const char* title, int width, int height) {
  if (running) return 0;
  MarkStartOfInit();
  WriteLog("punyura platform (web) starting");
  ReadTestHooks();
  // A second tab is refused by the page before the module loads (index.html asks the Web Locks
  // API); the lock is held for the life of the page and freed when it closes.
  if (WebLockHeld() != 0) {
    WriteLog("one-copy lock: held (Web Locks)");
  } else {
    // Better a second copy now and then than a game that will not start.
    WriteLog("no Web Locks in this browser: starting without the one-copy check");
  }
  WebSetTitle(title != nullptr ? title : "");
  if (!CreateScreen(width, height)) return -1;
  ResetPageState();
  ResetInput();
  WebInputInstall();
  OpenSound();
  OpenFonts();
  RestoreScoreFile();
  running = true;
  return 0;
}

void PlatformShutdown() {
  if (!running) return;
  running = false;
  KeepScoreFile();  // a new best saved on the way out
  LogFrameStatistics();
  CloseSound();
  CloseFonts();
  DestroyScreen();
  WriteLog("shut down");
}
