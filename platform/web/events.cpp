// events.cpp -- ProcessMessages and the page's activity: a hidden or unfocused page stands still
#include <emscripten/emscripten.h>

#include "platform/system.h"
#include "platform/web/backend.h"

// A browser cannot be made to wait inside a call: where the desktop's ProcessMessages does not
// return while the window is inactive, here the loop in main.cpp stops running frames while the
// page is inactive, and the sounds are paused for that time.

namespace {

// Active from start-up until the browser says otherwise: a page that is never told of its focus
// (a headless browser) runs.
bool active = true;
double inactiveSinceMs = 0.0;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void WebOnActive(int nowActive) {
  if ((nowActive != 0) == active) return;
  active = nowActive != 0;
  if (!active) {
    inactiveSinceMs = WebNowMs();
    WriteLog("page inactive: game paused");
    PauseSounds();
    PausePacing();
  } else {
    ResumePacing();
    ResumeSounds();
    WriteLog("page active again after %.1f s", (WebNowMs() - inactiveSinceMs) / 1000.0);
  }
}

bool PageActive() { return active; }

void ResetPageState() { active = true; }

int ProcessMessages() {
  EndInputLatch();
  return 0;
}
