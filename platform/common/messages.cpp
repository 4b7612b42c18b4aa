// messages.cpp -- ProcessMessages: the backend's events pumped, the window's close, and the game standing still while its window is inactive
#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/common/shared.h"
#include "platform/system.h"

namespace {

bool closed = false;
// The window counts as active from start-up until the backend says otherwise, so a window that
// never hears of the focus (Xvfb without a window manager, a headless browser) runs.
bool active = true;
bool standing = false;  // the game stands still: its sounds paused, its clock stopped
bool pumping = false;   // inside EventsPump or EventsWait
// The window lost some of what it showed (another window moved off it, a restore); nobody paints
// it back but us.
bool exposed = false;
long long standingSinceNs = 0;

double SecondsSince(long long ns) { return static_cast<double>(ClockNs() - ns) / 1e9; }

// What the backend last said, acted on: at once for an event the platform delivered of its own
// accord, after the pump for the rest, so that a focus lost and found again within one pump
// changes nothing.
void Settle() {
  if (!active && !standing && !closed) {
    standing = true;
    standingSinceNs = ClockNs();
    WriteLog("window inactive: game paused");
    PauseSounds();
    PausePacing();
  } else if (active && standing) {
    standing = false;
    ResumePacing();
    ResumeSounds();
    WriteLog("window active again after %.1f s inactive", SecondsSince(standingSinceNs));
  }
}

bool Wait() {
  pumping = true;
  bool waited = EventsWait();
  pumping = false;
  return waited;
}

// Standing still, the game draws no frame that would mend an exposed window: the last one is
// shown again, once for a burst of exposures.
void MendExposure() {
  if (!exposed) return;
  exposed = false;
  ShowLastFrameAgain();
}

// No frame, no sound, until the window is active again or closed. A platform that cannot wait
// (the browser) runs no frames of its own accord meanwhile and is woken by its events.
void StandStill() {
  MendExposure();
  while (standing && !closed && Wait()) {
    if (!closed) MendExposure();
    Settle();
  }
  if (closed && standing) WriteLog("window closed after %.1f s inactive", SecondsSince(standingSinceNs));
}

// The test hook's frame stays on screen, the game standing still, until the window is closed.
void HoldUntilClosed() {
  WriteLog("test hook: holding the frame until the window is closed");
  while (!closed && Wait()) {
  }
}

}  // namespace

void OnActive(bool nowActive) {
  active = nowActive;
  if (!pumping) Settle();
}

void OnExposed() { exposed = true; }

bool GameStandsStill() { return standing || HoldReached(); }

void OnClosed() { closed = true; }

void ResetWindowState() {
  closed = false;
  active = true;
  standing = false;
  pumping = false;
  exposed = false;
}

int ProcessMessages() {
  if (closed) return -1;
  StartFramePart(kEvents);
  EndInputLatch();
  pumping = true;
  EventsPump();
  pumping = false;
  EndFramePart(kEvents);
  Settle();
  if (standing) StandStill();
  exposed = false;  // a running game's next frame, a sixtieth of a second away, repaints it all
  if (!closed && HoldReached()) HoldUntilClosed();
  UpdateSounds();
  StartFramePart(kUpdateAndDraws);
  return closed ? -1 : 0;
}
