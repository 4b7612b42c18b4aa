// startup.cpp -- PlatformInit and PlatformShutdown: the order the backend comes up and goes in
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/common/command_line.h"
#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

bool running = false;  // between a successful PlatformInit and PlatformShutdown

// The one line a player at a terminal gets beside Log.txt, where SDL's own words mislead;
// `detail` is SDL's error, or nullptr when SDL found no display it could use.
void SayNoWindow(const char* detail) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || display[0] == '\0') && (wayland == nullptr || wayland[0] == '\0')) {
    SayOnTerminal("cannot open a window: no display (DISPLAY is not set)");
  } else if (detail == nullptr || detail[0] == '\0') {
    SayOnTerminal("cannot open a window: cannot reach the display %s",
                  display != nullptr && display[0] != '\0' ? display : wayland);
  } else {
    SayOnTerminal("cannot open a window: %s", detail);
  }
}

int FailInit(const char* detail) {
  SayNoWindow(detail);
  DestroyWindowAndRenderer();
  SDL_Quit();
  ReleaseLock();
  CloseLog();
  return -1;
}

}  // namespace

int PlatformInit(const char* title, int width, int height) {
  if (running) return 0;
  MarkStartOfInit();
  bool logOpen = OpenLog();
  LockResult lock = AcquireLock();
  if (lock == LockResult::kHeldByOther) {
    // The running copy's log is left as it is; this line is added to its end.
    WriteLog("another copy is already running (%s is locked): not starting", LockPath());
    RaiseRunningCopy(HolderNote());
    SayOnTerminal("already running; brought its window to the front");
    CloseLog();
    return -1;
  }
  EmptyLog();
  WriteLog("punyura platform (SDL2) starting, pid %d", static_cast<int>(getpid()));
  if (!logOpen) WriteLog("cannot open Log.txt: logging to stderr");
  if (lock == LockResult::kAcquired) {
    WriteLog("one-copy lock: %s", LockPath());
  } else {
    // Better a second copy now and then than a game that will not start.
    WriteLog("cannot open or lock %s (%s): starting without the one-copy check", LockPath(),
             LockError());
  }

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    WriteLog("cannot start video: %s", SDL_GetError());
    return FailInit(SDL_GetError());
  }
  // Without a display SDL falls back to a window nobody can see; a game that runs unseen
  // until it is killed is worse than one that does not start. Asked for by name, it is taken.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_getenv("SDL_VIDEODRIVER") == nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
       std::strcmp(driver, "evdev") == 0)) {
    WriteLog("cannot start video: no display (SDL would fall back to its %s driver)", driver);
    return FailInit(nullptr);
  }
  if (!CreateWindowAndRenderer(title != nullptr ? title : "", width, height)) return FailInit(SDL_GetError());
  NoteWindowInLock();
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) WriteLog("no PNG loader: %s", IMG_GetError());
  ResetWindowState();
  ResetInput();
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
  IMG_Quit();
  DestroyWindowAndRenderer();
  SDL_Quit();
  LogFrameStatistics();
  LogFrameParts();
  WriteLog("shut down");
  CloseLog();
  ReleaseLock();
}
