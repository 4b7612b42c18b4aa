// input.cpp -- Escape, the mouse buttons and the pointer as the backend handed them over, latched from one ProcessMessages to the next
#include "platform/common/events.h"
#include "platform/common/shared.h"
#include "platform/input.h"

namespace {

int buttonsHeld = 0;     // from the button events
int buttonsPressed = 0;  // pressed since the last frame read them, even if released since
bool escapeHeld = false;
bool escapePressed = false;  // likewise for Escape
int pointerX = 0;
int pointerY = 0;

}  // namespace

void ResetInput() {
  buttonsHeld = 0;
  buttonsPressed = 0;
  escapeHeld = false;
  escapePressed = false;
  pointerX = 0;
  pointerY = 0;
}

void EndInputLatch() {
  buttonsPressed = 0;
  escapePressed = false;
}

void OnPointer(int x, int y) {
  pointerX = x;
  pointerY = y;
}

// A press and its release can come between two frames (Xvfb, a very fast click, a tap): the
// press is latched so that the game sees the button down for one frame.
void OnButton(int bit, bool down) {
  if (down) {
    buttonsHeld |= bit;
    buttonsPressed |= bit;
  } else {
    buttonsHeld &= ~bit;
  }
}

void OnButtonsHeld(int bits) { buttonsHeld = bits; }

void OnEscape(bool down) {
  escapeHeld = down;
  if (down) escapePressed = true;
}

int IsEscapeDown() {
  int buttons = 0, x = 0, y = 0;
  bool escape = false;
  if (HookedInput(&buttons, &x, &y, &escape)) return escape ? 1 : 0;
  return escapeHeld || escapePressed ? 1 : 0;
}

int GetMouseButtons() {
  int buttons = 0, x = 0, y = 0;
  bool escape = false;
  if (HookedInput(&buttons, &x, &y, &escape)) return buttons;
  return buttonsHeld | buttonsPressed;
}

void GetMousePoint(int* x, int* y) {
  int buttons = 0, px = pointerX, py = pointerY;
  bool escape = false;
  HookedInput(&buttons, &px, &py, &escape);
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
}
