// main.cpp -- entry of the web build: start-up once, then the game's frames at 60 per second from the browser's animation frames
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "game/frame_loop.h"
#include "game/game_record.h"
#include "game/record_text.h"
#include "game/score_file.h"
#include "game/startup.h"
#include "platform/common/events.h"
#include "platform/common/shared.h"
#include "platform/input.h"
#include "platform/web/backend.h"

// The browser calls Tick once per displayed frame, at 60, 120 or 144 Hz or slower. Every speed of
// the game counts frames, so a fixed-step accumulator runs one game frame per 1/60 s of the
// display's own clock (its frame times, not the moment the callback ran, which jitters). A page
// that was hidden or stalled takes up the beat again from now instead of catching up in a burst.

namespace {

constexpr double kStepMs = 1000.0 / 60.0;
constexpr double kSlackMs = 1.0;  // a display frame a little early still runs its game frame
constexpr int kMaxFramesPerTick = 4;

GameRecord* game = nullptr;  // the one record, allocated once and kept for the page's life
bool running = false;
bool held = false;  // the test hook's frame is on screen and stays there
double lastTickMs = -1.0;
double accumulatedMs = 0.0;
char recordText[2048];
double runFrameMs = 0.0;  // time spent in RunFrame, for the page's figures
long long runFrames = 0;

void End(int status) {
  bool began = running;
  running = false;
  WebGameEnded(status, began ? 1 : 0);
}

// The test hook's frame stays on the canvas: no frame runs after it.
bool Held() {
  if (!HoldReached()) return false;
  held = true;
  running = false;
  return true;
}

// The title waits only for its own picture and the face; the game's other pictures come just after
// it (library.js). A click that would leave the title before they are all in, to the frame that
// loads them, waits for them: no frame runs meanwhile.
bool WaitsForPictures() {
  return game->phase == Title && (game->heldFrames != 0 || GetMouseButtons() != 0) &&
         WebLateFileComing("picture/") != 0;
}

EM_BOOL Tick(double nowMs, void*) {
  if (!running || Held()) return EM_FALSE;
  if (GameStandsStill() || WaitsForPictures()) {
    lastTickMs = -1.0;  // the frames of the pause are not owed
    return EM_TRUE;
  }
  if (lastTickMs < 0.0) {
    accumulatedMs = kStepMs;  // the first display frame (again) shows a game frame at once
  } else {
    accumulatedMs += nowMs - lastTickMs;
    if (accumulatedMs > kMaxFramesPerTick * kStepMs) accumulatedMs = kStepMs;
  }
  lastTickMs = nowMs;
  for (int frames = 0; accumulatedMs >= kStepMs - kSlackMs && frames < kMaxFramesPerTick; ++frames) {
    if (Held()) return EM_FALSE;
    if (WaitsForPictures()) break;
    accumulatedMs -= kStepMs;
    double startMs = WebNowMs();
    int status = RunFrame(game);
    runFrameMs += WebNowMs() - startMs;
    ++runFrames;
    if (status != kKeepRunning) {
      End(status);
      return EM_FALSE;
    }
  }
  return EM_TRUE;
}

}  // namespace

// Read by the page and its tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE int WebFrameCount() { return game != nullptr ? game->frameCount : 0; }

EMSCRIPTEN_KEEPALIVE int WebHeld() { return held ? 1 : 0; }

// Milliseconds a frame of the game took on average since the last call (drawing and showing it
// included); the browser's clock is coarse, so only an average over many frames says much.
EMSCRIPTEN_KEEPALIVE double WebFrameCost() {
  double average = runFrames > 0 ? runFrameMs / static_cast<double>(runFrames) : 0.0;
  runFrameMs = 0.0;
  runFrames = 0;
  return average;
}

// The tab is closed, reloaded or left for another page: as at the window's close button, a new
// best the HUD shows is stored now, or it would be gone with the page.
EMSCRIPTEN_KEEPALIVE void WebOnPageHide() {
  if (game == nullptr || !running) return;
  SaveNewBestOnQuit(game);
}

EMSCRIPTEN_KEEPALIVE const char* WebRecordText() {
  if (game == nullptr) return "";
  FormatRecord(*game, recordText, sizeof recordText);
  return recordText;
}

}  // extern "C"

int main() {
  game = new GameRecord();
  RestoreScoreFile();
  int status = StartUp(game);
  if (status != kKeepRunning) {
    End(status);
    return 0;
  }
  running = true;
  emscripten_request_animation_frame_loop(Tick, nullptr);
  return 0;  // the runtime stays: the browser calls Tick from now on
}
