// events.cpp -- ProcessMessages: the event pump, the window's close and the inactive window
#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

bool closed = false;
// The window counts as active from start-up until an event says otherwise, so a window that
// never hears of the focus (Xvfb without a window manager) runs.
bool focusLost = false;
bool minimised = false;
bool hidden = false;
// The X server dropped some of the window's pixels (another window moved off it, a restore);
// nobody paints them back but us.
bool exposed = false;

bool IsActive() { return !focusLost && !minimised && !hidden; }

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusLost = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised = false;
      exposed = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden = false;
      exposed = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      exposed = true;
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closed = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    HandleWindowEvent(event.window);
  } else {
    HandleInputEvent(event);
  }
}

// Standing still, the game draws no frame that would mend an exposed window: the last one is
// shown again, once for a burst of exposures.
void MendExposure() {
  if (!exposed) return;
  exposed = false;
  ShowLastFrameAgain();
}

// The game stands still: no frame, no sound, until the window is active again or closed.
void WaitWhileInactive() {
  WriteLog("window inactive: game paused");
  PauseSounds();
  PausePacing();
  long long startNs = MonotonicNs();
  MendExposure();
  SDL_Event event;
  while (!closed && !IsActive()) {
    if (SDL_WaitEvent(&event) == 0) {
      SDL_Delay(50);  // an error of the queue must not become a busy loop
      continue;
    }
    HandleEvent(event);
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (!closed) MendExposure();
  }
  ResyncMouseButtons();
  ResumePacing();
  ResumeSounds();
  WriteLog("window %s after %.1f s inactive", closed ? "closed" : "active again",
           static_cast<double>(MonotonicNs() - startNs) / 1e9);
}

// The test hook's frame stays on screen, the game standing still, until the window is closed.
void HoldUntilClosed() {
  WriteLog("test hook: holding the frame until the window is closed");
  SDL_Event event;
  while (!closed) {
    if (SDL_WaitEvent(&event) == 0) {
      SDL_Delay(50);
      continue;
    }
    HandleEvent(event);
  }
}

}  // namespace

void ResetWindowState() {
  closed = false;
  focusLost = false;
  minimised = false;
  hidden = false;
  exposed = false;
}

int ProcessMessages() {
  if (closed) return -1;
  StartFramePart(kEvents);
  BeginInputPump();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  EndFramePart(kEvents);
  if (!closed && !IsActive()) WaitWhileInactive();
  exposed = false;  // a running game's next frame, a sixtieth of a second away, repaints it all
  if (!closed && HoldReached()) HoldUntilClosed();
  UpdateSounds();  // the music read on ahead of the device, once a frame
  StartFramePart(kUpdateAndDraws);
  return closed ? -1 : 0;
}
