// win32_floor.cpp -- the Win32 floor: the least a program of this kind does, a full-screen picture cleared, copied and shown with StretchDIBits at 60 frames/s
//
// Beside it the game's CPU and frame rate under Wine are measured (measure_windows.sh): the same
// 640 x 480 client area, the same message pump and the same clock (platform/win32/clock.cpp),
// but every frame a whole one, where the game shows only what changed. It logs as the game does,
// into Log.txt of its working folder: the first frame's time and the frame rate at the end.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/backend.h"
#include "platform/win32/backend.h"

namespace {

constexpr int kWidth = 640;   // px
constexpr int kHeight = 480;  // px
constexpr long long kFrameNs = 1'000'000'000 / 60;

bool running = true;

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || (message == WM_KEYDOWN && wParam == VK_ESCAPE)) {
    running = false;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  long long startNs = ClockNs();
  std::FILE* log = _wfopen(L"Log.txt", L"wb");
  int w = 0;
  int h = 0;
  int channels = 0;
  stbi_uc* rgba = stbi_load("picture/haikei.png", &w, &h, &channels, 4);
  std::vector<std::uint32_t> picture(static_cast<size_t>(kWidth) * kHeight, 0xFF336699u);
  for (int y = 0; rgba != nullptr && y < std::min(h, kHeight); ++y) {
    for (int x = 0; x < std::min(w, kWidth); ++x) {
      const stbi_uc* p = rgba + (static_cast<size_t>(y) * w + x) * 4;
      picture[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
    }
  }
  stbi_image_free(rgba);
  std::vector<std::uint32_t> frame(picture.size());

  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FloorProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"punyura-floor";
  RegisterClassExW(&windowClass);
  RECT r = {0, 0, kWidth, kHeight};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"punyura floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  BeginFinePacing();

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  long long frames = 0;
  long long firstNs = 0;
  long long deadline = 0;
  while (running) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    std::fill(frame.begin(), frame.end(), 0xFF000000u);
    std::copy(picture.begin(), picture.end(), frame.begin());
    HDC dc = GetDC(window);
    StretchDIBits(dc, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, frame.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(window, dc);
    long long now = ClockNs();
    if (frames++ == 0) {
      firstNs = now;
      deadline = now;
      if (log != nullptr) std::fprintf(log, "first frame presented %.1f ms after start-up\n", (now - startNs) / 1e6);
    }
    deadline += kFrameNs;
    if (now < deadline) ClockSleepUntil(deadline);
  }
  double seconds = (ClockNs() - firstNs) / 1e9;
  if (log != nullptr) {
    std::fprintf(log, "presented %lld frames in %.2f s (%.2f fps)\n", frames, seconds, frames / seconds);
    std::fclose(log);
  }
  EndFinePacing();
  DestroyWindow(window);
  return 0;
}
