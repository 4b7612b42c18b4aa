// input.cpp -- Escape, the mouse buttons and the pointer in canvas pixels, as of the last ProcessMessages
#include <emscripten/emscripten.h>

#include "platform/input.h"
#include "platform/web/backend.h"

namespace {

int buttonsHeld = 0;     // from the button events
int buttonsPressed = 0;  // pressed since the last frame read them, even if released since
bool escapeHeld = false;
bool escapePressed = false;
int pointerX = 0;
int pointerY = 0;

}  // namespace

void ResetInput() {
  buttonsHeld = 0;
  buttonsPressed = 0;
  escapeHeld = false;
  escapePressed = false;
}

void EndInputLatch() {
  buttonsPressed = 0;
  escapePressed = false;
}

// The browser's events, handed over by library.js the moment they happen. A press and its
// release between two frames are latched: the game sees the button down for one frame.
extern "C" {

EMSCRIPTEN_KEEPALIVE void WebOnPointer(int x, int y) {
  pointerX = x;
  pointerY = y;
}

EMSCRIPTEN_KEEPALIVE void WebOnButton(int bit, int down) {
  if (down) {
    buttonsHeld |= bit;
    buttonsPressed |= bit;
  } else {
    buttonsHeld &= ~bit;
  }
}

EMSCRIPTEN_KEEPALIVE void WebOnButtonsUp(int bits) { buttonsHeld &= ~bits; }

EMSCRIPTEN_KEEPALIVE void WebOnEscape(int down) {
  escapeHeld = down != 0;
  if (down) escapePressed = true;
}

}  // extern "C"

int IsEscapeDown() {
  int buttons = 0, x = 0, y = 0;
  bool escape = false;
  if (HookedInput(FrameIndex(), &buttons, &x, &y, &escape)) return escape ? 1 : 0;
  return escapeHeld || escapePressed ? 1 : 0;
}

int GetMouseButtons() {
  int buttons = 0, x = 0, y = 0;
  bool escape = false;
  if (HookedInput(FrameIndex(), &buttons, &x, &y, &escape)) return buttons;
  return buttonsHeld | buttonsPressed;
}

void GetMousePoint(int* x, int* y) {
  int buttons = 0, px = pointerX, py = pointerY;
  bool escape = false;
  HookedInput(FrameIndex(), &buttons, &px, &py, &escape);
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
}
