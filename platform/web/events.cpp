// events.cpp -- the browser's events, handed over by library.js the moment they happen, turned into the plain input state and the page's activity
#include <emscripten/emscripten.h>

#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/web/backend.h"

// A browser cannot be made to wait inside a call: where the desktop's ProcessMessages does not
// return while the window is inactive, here the loop in main.cpp runs no frames while the game
// stands still, and the page's events wake it.

extern "C" {

EMSCRIPTEN_KEEPALIVE void WebOnPointer(int x, int y) { OnPointer(x, y); }

EMSCRIPTEN_KEEPALIVE void WebOnButton(int bit, int down) { OnButton(bit, down != 0); }

EMSCRIPTEN_KEEPALIVE void WebOnEscape(int down) { OnEscape(down != 0); }

// A hidden or unfocused page stands still, as an inactive window does.
EMSCRIPTEN_KEEPALIVE void WebOnActive(int active) { OnActive(active != 0); }

}  // extern "C"

void EventsPump() {}

bool EventsWait() { return false; }
