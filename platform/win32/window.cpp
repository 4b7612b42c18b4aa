// window.cpp -- the game's window: made at a 640 x 480 client area centred on the primary screen, full screen and back, and gone
#include "platform/backend.h"
#include "platform/system.h"
#include "platform/win32/backend.h"

namespace {

constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;  // resizable: the playfield is scaled to fit
constexpr int kIconResource = 1;                       // punyura.rc

HWND window = nullptr;
bool fullScreen = false;
WINDOWPLACEMENT windowed = {};  // where the window was before full screen

// The frame round a client area of width x height at the primary monitor's scale.
RECT WindowFrame(int width, int height) {
  RECT frame = {0, 0, width, height};
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  using SystemDpi = UINT(WINAPI*)();
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  auto adjust = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
  auto dpi = reinterpret_cast<SystemDpi>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")));
  if (adjust == nullptr || dpi == nullptr || !adjust(&frame, kWindowedStyle, FALSE, 0, dpi())) {
    AdjustWindowRectEx(&frame, kWindowedStyle, FALSE, 0);
  }
  return frame;
}

}  // namespace

HWND MainWindow() { return window; }
bool FullScreen() { return fullScreen; }

bool VideoOpen(const char* title, int width, int height, const char** why) {
  WriteLog("Win32 backend, pid %lu; %s", GetCurrentProcessId(), GameFolderNote());
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  // A new size repaints the whole client area: the playfield moves and scales with it.
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kWindowClass;
  if (RegisterClassExW(&windowClass) == 0) {
    WriteLog("cannot register the window class (error %lu)", GetLastError());
    *why = "no desktop to open a window on";
    return false;
  }
  RECT frame = WindowFrame(width, height);
  int frameWidth = frame.right - frame.left;
  int frameHeight = frame.bottom - frame.top;
  RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);  // the primary monitor's, less the taskbar
  int x = work.left + (work.right - work.left - frameWidth) / 2;
  int y = work.top + (work.bottom - work.top - frameHeight) / 2;
  if (y < work.top) y = work.top;  // the title bar stays reachable on a small screen
  window = CreateWindowExW(0, kWindowClass, Widen(title).c_str(), kWindowedStyle, x, y, frameWidth,
                           frameHeight, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    WriteLog("cannot create the window (error %lu): no desktop?", GetLastError());
    UnregisterClassW(kWindowClass, instance);
    *why = "no desktop to open a window on";
    return false;
  }
  if (!CreateScreen(window, width, height)) {
    DestroyWindow(window);
    window = nullptr;
    UnregisterClassW(kWindowClass, instance);
    *why = "no memory for the back buffer";
    return false;
  }
  RECT client = {};
  GetClientRect(window, &client);
  NoteClientSize(client.right, client.bottom);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  BeginFinePacing();
  // No screen saver while the window is open, as on the Linux desktop: a shot is charged and
  // aimed with the mouse held still.
  SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
  WriteLog("window: client area %ldx%ld on a %dx%d screen", client.right, client.bottom,
           GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  return true;
}

void VideoClose() {
  SetThreadExecutionState(ES_CONTINUOUS);
  EndFinePacing();
  if (window != nullptr) DestroyWindow(window);
  window = nullptr;
  DestroyScreen();
  UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
  fullScreen = false;
}

// The desktop's own resolution, no mode change: a borderless window over the whole monitor.
void ToggleFullScreen() {
  if (window == nullptr) return;
  if (!fullScreen) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    windowed.length = sizeof windowed;
    if (!GetWindowPlacement(window, &windowed) ||
        !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
      return;
    }
    const RECT& m = monitor.rcMonitor;
    SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(window, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    fullScreen = true;
    WriteLog("full screen, %ldx%ld", m.right - m.left, m.bottom - m.top);
  } else {
    SetWindowLongPtrW(window, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPlacement(window, &windowed);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    fullScreen = false;
    WriteLog("back in the window");
  }
}
