// window.cpp -- the window, 640 x 480 at first and then any size or fullscreen, and the renderer that draws into it
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;

// Mesa's software rasterisers: an "accelerated" OpenGL renderer on one of them (Xvfb, a
// machine without a GPU driver) costs three times the CPU of SDL's own software renderer.
bool IsSoftwareOpenGl(SDL_Renderer* candidate) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(candidate, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
    return false;
  }
  // The renderer's GL context is current after its creation.
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer))
                                          : nullptr;
  if (name == nullptr) return false;
  bool software = std::strstr(name, "llvmpipe") != nullptr ||
                  std::strstr(name, "softpipe") != nullptr ||
                  std::strstr(name, "swrast") != nullptr;
  if (software) WriteLog("OpenGL renderer is %s, a software rasteriser: not used", name);
  return software;
}

// A GPU the renderer could use shows as a DRM device (or the NVIDIA driver's own); without
// one, any OpenGL is a software rasteriser, and even trying it maps some 50 MB of Mesa and
// LLVM for the rest of the run.
bool HasGpuDevice() {
  if (access("/dev/nvidiactl", F_OK) == 0) return true;
  DIR* dri = opendir("/dev/dri");
  if (dri == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(dri)) {
    const char* name = entry->d_name;
    if (std::strncmp(name, "renderD", 7) == 0 || std::strncmp(name, "card", 4) == 0) found = true;
  }
  closedir(dri);
  return found;
}

}  // namespace

SDL_Renderer* CreateFrameRenderer(SDL_Window* target) {
  // Textures are shown pixel for pixel; screen.cpp picks the smoothing of a scaled frame itself.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The renderer never waits for the retrace; PresentFrame keeps the 60 Hz clock (pacing.cpp
  // says why). Overrides SDL_RENDER_VSYNC from the environment too.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
  // Should the software renderer be used, its frame goes to the X server as an image (XShm),
  // not through OpenGL, which is then either missing or itself a software rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // An SDL_RENDER_DRIVER given in the environment is taken as it is.
  const char* namedDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool driverNamed = namedDriver != nullptr && namedDriver[0] != '\0';
  SDL_Renderer* made = nullptr;
  if (driverNamed || HasGpuDevice()) {
    made = SDL_CreateRenderer(target, -1, SDL_RENDERER_ACCELERATED);
    if (made == nullptr) {
      WriteLog("no accelerated renderer (%s), trying the software one", SDL_GetError());
    } else if (!driverNamed && IsSoftwareOpenGl(made)) {
      SDL_DestroyRenderer(made);
      made = nullptr;
    }
  } else {
    WriteLog("no GPU device (/dev/dri): using the software renderer");
  }
  if (made == nullptr) made = SDL_CreateRenderer(target, -1, SDL_RENDERER_SOFTWARE);
  if (made == nullptr) {
    WriteLog("cannot create a renderer: %s", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(made, &info) == 0) {
    WriteLog("renderer: %s (%s)", info.name,
             (info.flags & SDL_RENDERER_ACCELERATED) != 0 ? "accelerated" : "software");
  }
  return made;
}

namespace {

bool CreateWindowAndRenderer(const char* title, int width, int height) {
  // The playfield's size at first, and never smaller; the player may make it larger, maximise
  // it or take it fullscreen (events.cpp), and the frame is scaled to fit (screen.cpp). On a
  // HiDPI desktop the window has pixels of its own, finer than its coordinates, which the
  // frame is scaled to: sharper than the compositor stretching a window of coarse ones.
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    WriteLog("cannot create the window: %s", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window, width, height);
  renderer = CreateFrameRenderer(window);
  if (renderer == nullptr) {
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
    WriteLog("video: %s, display %dx%d at %d Hz", SDL_GetCurrentVideoDriver(), mode.w, mode.h,
             mode.refresh_rate);
  }
  // The back buffer is 640 x 480 whatever the window's size; screen.cpp scales it.
  if (!CreateScreen(width, height)) {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    return false;
  }
  // Black until the first frame, which the title's picture keeps waiting: not whatever lay
  // behind the new window.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_ShowCursor(SDL_ENABLE);  // SDL's default cursor is the arrow
  SDL_DisableScreenSaver();    // SDL's default too; SDL_Quit lets the screen saver back
  return true;
}

void DestroyWindowAndRenderer() {
  ForgetX11Window();
  DestroyScreen();
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  renderer = nullptr;
  window = nullptr;
}

char problem[256] = "";  // why VideoOpen failed, for the player

const char* Fail(const char* why) {
  std::snprintf(problem, sizeof problem, "%s", why);
  DestroyWindowAndRenderer();
  SDL_Quit();
  return problem;
}

// What to tell the player when no window can be made, where SDL's own words mislead: no display
// named at all, a display named but out of reach, or else what SDL says (`detail`).
const char* NoWindowReason(const char* detail) {
  static char reason[256];
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool x11Named = x11 != nullptr && x11[0] != '\0';
  bool waylandNamed = wayland != nullptr && wayland[0] != '\0';
  if (!x11Named && !waylandNamed) return "no display (DISPLAY is not set)";
  if (detail != nullptr && detail[0] != '\0') return detail;
  std::snprintf(reason, sizeof reason, "cannot reach the display %s", x11Named ? x11 : wayland);
  return reason;
}

}  // namespace

bool VideoOpen(const char* title, int width, int height, const char** why) {
  WriteLog("SDL2 backend, pid %d", static_cast<int>(getpid()));
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    WriteLog("cannot start video: %s", SDL_GetError());
    *why = Fail(NoWindowReason(SDL_GetError()));
    return false;
  }
  // Without a display SDL falls back to a window nobody can see; a game that runs unseen
  // until it is killed is worse than one that does not start. Asked for by name, it is taken.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && SDL_getenv("SDL_VIDEODRIVER") == nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
       std::strcmp(driver, "evdev") == 0)) {
    WriteLog("cannot start video: no display (SDL would fall back to its %s driver)", driver);
    *why = Fail(NoWindowReason(nullptr));
    return false;
  }
  if (!CreateWindowAndRenderer(title, width, height)) {
    *why = Fail(NoWindowReason(SDL_GetError()));
    return false;
  }
  NoteWindowInLock();
  return true;
}

void VideoClose() {
  DestroyWindowAndRenderer();
  SDL_Quit();
}

void ToggleFullscreen() {
  if (window == nullptr || ToggleX11Fullscreen()) return;
  // Elsewhere SDL does it: the desktop's own mode, which never changes the display's.
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    WriteLog("cannot %s fullscreen: %s", full ? "leave" : "go", SDL_GetError());
  }
}

SDL_Window* MainWindow() { return window; }
SDL_Renderer* MainRenderer() { return renderer; }
