// events.cpp -- EventsPump and EventsWait: SDL's events turned into the plain input state and the window's state
#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/sdl/backend.h"

namespace {

// What makes the window inactive, each told apart by its own events.
bool focusLost = false;
bool minimised = false;
bool hidden = false;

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

// A release made while another window had the focus may never have reached us: the X server
// says which buttons are held now.
void ResyncButtons() {
  Uint32 state = 0;
  if (!QueryX11Pointer(nullptr, nullptr, &state)) return;
  OnButtonsHeld(((state & SDL_BUTTON_LMASK) != 0 ? kMouseLeft : 0) |
                ((state & SDL_BUTTON_RMASK) != 0 ? kMouseRight : 0) |
                ((state & SDL_BUTTON_MMASK) != 0 ? kMouseMiddle : 0));
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      OnClosed();
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusLost = false;
      ResyncButtons();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised = false;
      OnExposed();
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden = false;
      OnExposed();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      OnExposed();
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      ShowAtNewSize();
      return;
    default:
      return;
  }
  OnActive(!focusLost && !minimised && !hidden);
}

// F11, and Alt+Enter as many games have it; held down, the key's repeats toggle nothing.
bool TogglesFullscreen(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;
  SDL_Scancode code = key.keysym.scancode;
  return code == SDL_SCANCODE_F11 ||
         ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
          (key.keysym.mod & KMOD_ALT) != 0);
}

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      OnClosed();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnButton(ButtonBit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) OnEscape(event.type == SDL_KEYDOWN);
      if (event.type == SDL_KEYDOWN && TogglesFullscreen(event.key)) ToggleFullscreen();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      ScreenLost();
      break;
    default:
      break;
  }
}

// Over the window, or outside it while a press holds the pointer, SDL's event-driven position
// is the pointer's, unclamped. Elsewhere the X server tells, and without X11 the last position
// SDL saw stands. Either is in the window's coordinates, mapped onto the playfield wherever it
// lies in the window now.
void ReportPointer() {
  int x = 0;
  int y = 0;
  SDL_Window* window = MainWindow();
  if (window == nullptr || SDL_GetMouseFocus() == window || !QueryX11Pointer(&x, &y, nullptr)) {
    SDL_GetMouseState(&x, &y);
  }
  int playfieldX = 0;
  int playfieldY = 0;
  WindowPointToPlayfield(x, y, &playfieldX, &playfieldY);
  OnPointer(playfieldX, playfieldY);
}

}  // namespace

void EventsPump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  ReportPointer();
}

bool EventsWait() {
  SDL_Event event;
  if (SDL_WaitEvent(&event) == 0) {
    SDL_Delay(50);  // an error of the queue must not become a busy loop
    return true;
  }
  HandleEvent(event);
  while (SDL_PollEvent(&event)) HandleEvent(event);
  ReportPointer();
  return true;
}

int TestSetting(const char* name, char* value, int size) {
  return EnvironmentTestSetting(name, value, size);
}
