// startup.cpp -- PlatformInit and PlatformShutdown: the order every backend comes up and goes in
#include "platform/backend.h"
#include "platform/common/command_line.h"
#include "platform/common/fonts.h"
#include "platform/common/shared.h"
#include "platform/system.h"

namespace {

bool running = false;  // between a successful PlatformInit and PlatformShutdown

}  // namespace

int PlatformInit(const char* title, int width, int height) {
  if (running) return 0;
  MarkStartOfInit();
  bool logOpen = LogOpen();
  const char* where = "";
  const char* why = "";
  LockResult lock = LockTake(&where, &why);
  if (lock == LockResult::kHeldByOther) {
    // The running copy's log is left as it is; these lines are added to its end.
    WriteLog("another copy is already running (%s is locked): not starting", where);
    bool raised = RaiseRunningCopy();
    SayOnTerminal(raised ? "already running; brought its window to the front" : "already running");
    LogClose();
    return -1;
  }
  LogEmpty();
  WriteLog("punyura starting");
  if (!logOpen) WriteLog("cannot open Log.txt: logging to stderr");
  if (lock == LockResult::kTaken) {
    WriteLog("one-copy lock: %s", where);
  } else {
    // Better a second copy now and then than a game that will not start.
    WriteLog("cannot open or lock %s (%s): starting without the one-copy check", where, why);
  }
  // Clean before the window opens: it may hand over events from then on.
  ResetWindowState();
  ResetInput();
  const char* videoProblem = "";
  if (!VideoOpen(title != nullptr ? title : "", width, height, &videoProblem)) {
    SayOnTerminal("cannot open a window: %s", videoProblem);
    LockRelease();
    LogClose();
    return -1;
  }
  ResetFrameParts();
  ReadTestHooks();
  OpenSound();
  OpenFonts();
  running = true;
  return 0;
}

void PlatformShutdown() {
  if (!running) return;
  running = false;
  MarkEndOfRun();
  CloseFonts();
  CloseSound();
  VideoClose();
  LogFrameStatistics();
  LogFrameParts();
  WriteLog("shut down");
  LogClose();
  LockRelease();
}
