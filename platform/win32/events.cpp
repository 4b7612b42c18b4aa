// events.cpp -- EventsPump and EventsWait: the window's messages turned into the plain input state and the window's state
#include <windows.h>
// The headers below need windows.h first.
#include <windowsx.h>

#include "platform/backend.h"
#include "platform/common/events.h"
#include "platform/win32/backend.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

// What makes the game stand still, each told by its own message.
bool appInactive = false;
bool minimised = false;
int buttonsDown = 0;  // as handed over, for the capture

void Settle() { OnActive(!appInactive && !minimised); }

void Pointer(LPARAM position) {
  int x = 0;
  int y = 0;
  ClientToPlayfield(GET_X_LPARAM(position), GET_Y_LPARAM(position), &x, &y);
  OnPointer(x, y);
}

// A press captures the mouse, so that its release reaches the window wherever it happens.
void Button(HWND window, int bit, bool down, LPARAM position) {
  Pointer(position);
  if (down) {
    if (buttonsDown == 0) SetCapture(window);
    buttonsDown |= bit;
  } else {
    buttonsDown &= ~bit;
    if (buttonsDown == 0) ReleaseCapture();
  }
  OnButton(bit, down);
}

// A release while another program had the mouse never reached us: the system says what is held.
void ResyncButtons() {
  int held = ((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ? kMouseLeft : 0) |
             ((GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0 ? kMouseRight : 0) |
             ((GetAsyncKeyState(VK_MBUTTON) & 0x8000) != 0 ? kMouseMiddle : 0);
  buttonsDown &= held;
  OnButtonsHeld(held);
}

}  // namespace

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      OnClosed();
      return 0;  // VideoClose destroys the window when the game is done with it
    case WM_ACTIVATEAPP:
      appInactive = wParam == FALSE;
      if (!appInactive) ResyncButtons();
      Settle();
      return 0;
    case WM_SIZE:
      minimised = wParam == SIZE_MINIMIZED;
      if (!minimised) NoteClientSize(LOWORD(lParam), HIWORD(lParam));
      Settle();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      PaintWholeFrame(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel, bars included: no flash of the class's brush
    case WM_MOUSEMOVE:
      Pointer(lParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      Button(window, kMouseLeft, message == WM_LBUTTONDOWN, lParam);
      return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      Button(window, kMouseRight, message == WM_RBUTTONDOWN, lParam);
      return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      Button(window, kMouseMiddle, message == WM_MBUTTONDOWN, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != window && buttonsDown != 0) ResyncButtons();
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (wParam == VK_ESCAPE) OnEscape(message == WM_KEYDOWN);
      if (wParam == VK_F11 && message == WM_KEYDOWN && (HIWORD(lParam) & KF_REPEAT) == 0) ToggleFullScreen();
      return 0;
    case WM_SYSKEYDOWN:
      if ((wParam == VK_RETURN && (HIWORD(lParam) & KF_ALTDOWN) != 0) || wParam == VK_F11) {
        if ((HIWORD(lParam) & KF_REPEAT) == 0) ToggleFullScreen();
        return 0;
      }
      break;  // Alt+F4 and the window menu stay the system's
    case WM_SYSCHAR:
      if (wParam == VK_RETURN) return 0;  // Alt+Enter is ours: no beep
      break;
    case WM_DPICHANGED:
      // Moved to a monitor of another scale: the size the system proposes for it.
      if (!FullScreen()) {
        const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                     proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void EventsPump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      OnClosed();
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool EventsWait() {
  WaitMessage();
  EventsPump();
  return true;
}
