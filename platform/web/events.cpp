// events.cpp -- the browser's events, handed over by library.js the moment they happen, turned into the plain input state and the page's activity
#include <emscripten/emscripten.h>

#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/common/viewport.h"
#include "platform/web/backend.h"

// A browser cannot be made to wait inside a call: where the desktop's ProcessMessages does not
// return while the window is inactive, here the loop in main.cpp runs no frames while the game
// stands still, and the page's events wake it.

namespace {

int playfieldWidth = 640;  // px, as VideoOpen was asked for
int playfieldHeight = 480;
int windowWidth = 0;  // the page's viewport in device pixels
int windowHeight = 0;
Viewport viewport;

// A finger or a pen has no pointer that hovers before it touches: the game, which aims only
// while the button is up, would fire along the aim of the touch before. Its press is therefore
// held back until one frame has seen the point with the button still up; a release that comes
// meanwhile follows the press a frame later, as a tap's would.
int heldBackPress = 0;    // button bits
int heldBackRelease = 0;  // of those, released already

void Pointer(int windowX, int windowY) {
  int x = 0, y = 0;
  WindowToPlayfield(viewport, windowWidth, windowHeight, playfieldWidth, playfieldHeight, windowX,
                    windowY, &x, &y);
  OnPointer(x, y);
}

}  // namespace

void SetPlayfieldSize(int width, int height) {
  playfieldWidth = width;
  playfieldHeight = height;
}

extern "C" {

// Called by the page whenever its size or pixel ratio changes, in device pixels: the playfield is
// fitted into it by the one rule every backend follows, and the page lays its canvas out as told.
EMSCRIPTEN_KEEPALIVE void WebOnResize(int width, int height) {
  windowWidth = width;
  windowHeight = height;
  viewport = FitPlayfield(width, height, playfieldWidth, playfieldHeight);
  WebCanvasPlace(viewport.x, viewport.y, viewport.width, viewport.height,
                 WholeScale(viewport, playfieldWidth, playfieldHeight) ? 1 : 0);
}

// Positions are the page's device pixels, from the top left of its viewport.
EMSCRIPTEN_KEEPALIVE void WebOnPointer(int x, int y) { Pointer(x, y); }

EMSCRIPTEN_KEEPALIVE void WebOnPress(int x, int y, int bit, int hovers) {
  Pointer(x, y);
  if (hovers != 0) {
    OnButton(bit, true);
  } else {
    heldBackPress |= bit;
  }
}

EMSCRIPTEN_KEEPALIVE void WebOnButton(int bit, int down) {
  if (down == 0 && (heldBackPress & bit) != 0) {
    heldBackRelease |= bit;
    return;
  }
  OnButton(bit, down != 0);
}

EMSCRIPTEN_KEEPALIVE void WebOnEscape(int down) { OnEscape(down != 0); }

// A hidden or unfocused page stands still, as an inactive window does.
EMSCRIPTEN_KEEPALIVE void WebOnActive(int active) { OnActive(active != 0); }

}  // extern "C"

// Between two frames: the frame just run has seen where a held-back touch went down.
void EventsPump() {
  if (heldBackPress == 0) return;
  OnButton(heldBackPress, true);
  if (heldBackRelease != 0) OnButton(heldBackRelease, false);
  heldBackPress = 0;
  heldBackRelease = 0;
}

bool EventsWait() { return false; }
