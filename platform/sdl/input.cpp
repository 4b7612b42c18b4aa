// input.cpp -- Escape, the mouse buttons and the pointer, as of the last ProcessMessages
#include "platform/input.h"
#include "platform/sdl/backend.h"

namespace {

constexpr int kMouseRight = 2;   // bits as the game's kit numbers them
constexpr int kMouseMiddle = 4;

int buttonsHeld = 0;     // from the button events
int buttonsPressed = 0;  // buttons pressed during the last pump, even if released in it
bool escapePressed = false;  // likewise for Escape

int ButtonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return kMouseMiddle;
    default:
      return 0;
  }
}

int FromSdlButtons(Uint32 state) {
  return ((state & SDL_BUTTON_LMASK) != 0 ? kMouseLeft : 0) |
         ((state & SDL_BUTTON_RMASK) != 0 ? kMouseRight : 0) |
         ((state & SDL_BUTTON_MMASK) != 0 ? kMouseMiddle : 0);
}

}  // namespace

void ResetInput() {
  buttonsHeld = 0;
  buttonsPressed = 0;
  escapePressed = false;
}

void BeginInputPump() {
  buttonsPressed = 0;
  escapePressed = false;
}

// A press and its release can arrive in the same pump (Xvfb, a very fast click): the press
// is latched so that the game sees the button down for one frame.
void HandleInputEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      buttonsHeld |= ButtonBit(event.button.button);
      buttonsPressed |= ButtonBit(event.button.button);
      break;
    case SDL_MOUSEBUTTONUP:
      buttonsHeld &= ~ButtonBit(event.button.button);
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) escapePressed = true;
      break;
    default:
      break;
  }
}

void ResyncMouseButtons() {
  // A release made while another window had the focus may never have reached us.
  Uint32 buttons = 0;
  if (QueryX11Pointer(nullptr, nullptr, &buttons)) buttonsHeld = FromSdlButtons(buttons);
}

int IsEscapeDown() {
  int buttons = 0, x = 0, y = 0;
  bool escape = false;
  if (HookedInput(&buttons, &x, &y, &escape)) return escape ? 1 : 0;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  return escapePressed || (keys != nullptr && keys[SDL_SCANCODE_ESCAPE] != 0) ? 1 : 0;
}

int GetMouseButtons() {
  int buttons = 0, x = 0, y = 0;
  bool escape = false;
  if (HookedInput(&buttons, &x, &y, &escape)) return buttons;
  return buttonsHeld | buttonsPressed;
}

void GetMousePoint(int* x, int* y) {
  // Over the window, or outside it while a press holds the pointer, SDL's event-driven
  // position is the pointer's, unclamped. Elsewhere the X server tells, and without X11
  // the last position SDL saw stands.
  int px = 0;
  int py = 0;
  int buttons = 0;
  bool escape = false;
  if (HookedInput(&buttons, &px, &py, &escape)) {
    if (x != nullptr) *x = px;
    if (y != nullptr) *y = py;
    return;
  }
  SDL_Window* window = MainWindow();
  if (window == nullptr || SDL_GetMouseFocus() == window || !QueryX11Pointer(&px, &py, nullptr)) {
    SDL_GetMouseState(&px, &py);
  }
  if (x != nullptr) *x = px;
  if (y != nullptr) *y = py;
}
