// screen.cpp -- the frame in a window of any size: the drawing core's changed parts through a texture, scaled into the playfield's place between black bars
#include <malloc.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/common/scale_frame.h"
#include "platform/common/viewport.h"
#include "platform/sdl/backend.h"
#include "platform/soft/core.h"
#include "platform/system.h"

// The core draws into a buffer of its own, and each frame the rectangles it says changed are
// copied into a texture, which the renderer then copies to the window. A texture's locked pixels
// are the caller's only until it is unlocked and need not hold what was written before, so the
// core never draws into them; SDL_UpdateTexture is one row copy of the changed pixels on every
// renderer, where a lock would add one more on those that stage the locked pixels in a buffer of
// their own (OpenGL's).
//
// The playfield takes the largest rectangle of its shape that fits the window's pixels, centred
// (viewport.h), black bars beside it. How the frame gets there depends on the renderer:
//   software   SDL's own renderer draws into the window's surface, which keeps what it holds
//              from one frame to the next: only what changed is copied there. At 1 x that is the
//              frame's texture; at any other size the frame is scaled on the CPU (scale_frame.h),
//              only where it changed, into a picture of the viewport's size with a texture of its own.
//   GPU        what the renderer draws into is not kept, so every frame is drawn whole, and the
//              GPU scales it: nearest into a texture of whole k x k squares, then smoothly into
//              the viewport (at a whole-number scale, nearest straight into it).

namespace {

SDL_Texture* texture = nullptr;  // the frame at its own size
Uint32 textureFormat = SDL_PIXELFORMAT_ARGB8888;
int frameWidth = 0;
int frameHeight = 0;
bool software = false;
bool uploadFailureLogged = false;

// The window as the textures below were made for it.
struct Layout {
  int outputWidth = 0;  // the renderer's pixels
  int outputHeight = 0;
  int windowWidth = 0;  // SDL's window coordinates, the pointer's: points on a HiDPI desktop
  int windowHeight = 0;
  Viewport viewport;
};
Layout layout;
bool laidOut = false;
// The window does not show the last frame whole (a new size, a lost texture): the next frame
// is painted all over, bars included.
bool stale = true;
Surface lastFrame;  // the core's buffer, which holds the frame shown until the next is composed

// The software renderer at any size but 1 x.
FrameScale scale;
SDL_Texture* scaledTexture = nullptr;
// A GPU renderer between whole-number scales: the frame in k x k squares.
SDL_Texture* squares = nullptr;

Layout ReadLayout() {
  Layout now;
  now.outputWidth = frameWidth;
  now.outputHeight = frameHeight;
  SDL_Renderer* renderer = MainRenderer();
  if (renderer != nullptr) SDL_GetRendererOutputSize(renderer, &now.outputWidth, &now.outputHeight);
  now.windowWidth = now.outputWidth;
  now.windowHeight = now.outputHeight;
  if (MainWindow() != nullptr) SDL_GetWindowSize(MainWindow(), &now.windowWidth, &now.windowHeight);
  now.viewport = FitPlayfield(now.outputWidth, now.outputHeight, frameWidth, frameHeight);
  return now;
}

bool SameLayout(const Layout& a, const Layout& b) {
  return a.outputWidth == b.outputWidth && a.outputHeight == b.outputHeight &&
         a.windowWidth == b.windowWidth && a.windowHeight == b.windowHeight;
}

bool AtOneToOne() { return layout.viewport.width == frameWidth && layout.viewport.height == frameHeight; }

bool CoversOutput() {
  const Viewport& v = layout.viewport;
  return v.x == 0 && v.y == 0 && v.width == layout.outputWidth && v.height == layout.outputHeight;
}

void ForgetScaling() {
  if (scaledTexture != nullptr) SDL_DestroyTexture(scaledTexture);
  if (squares != nullptr) SDL_DestroyTexture(squares);
  scaledTexture = nullptr;
  squares = nullptr;
  scale = FrameScale();
}

// The CPU's scale of the frame and the texture it goes through; false (logged) without memory.
bool PrepareCpuScale(int width, int height) {
  if (!PrepareFrameScale(&scale, frameWidth, frameHeight, width, height)) {
    WriteLog("no memory to scale the frame to %dx%d: SDL stretches it instead", width, height);
    return false;
  }
  scaledTexture = SDL_CreateTexture(MainRenderer(), textureFormat, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
  if (scaledTexture == nullptr) {
    WriteLog("cannot make a %dx%d texture (%s): SDL stretches the frame instead", width, height,
             SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(scaledTexture, SDL_BLENDMODE_NONE);
  return true;
}

// Makes what the layout needs, and says in the log how the frame is shown now.
void ApplyLayout() {
  ForgetScaling();
  SDL_Renderer* renderer = MainRenderer();
  const Viewport& v = layout.viewport;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  const char* how = "as it is";
  if (v.width <= 0 || v.height <= 0) {
    how = "not at all (no room)";
  } else if (AtOneToOne()) {
    how = "as it is";
  } else if (software) {
    if (PrepareCpuScale(v.width, v.height)) {
      how = WholeScale(v, frameWidth, frameHeight) ? "in whole squares"
                                                   : "in whole squares, blended between";
    } else {
      ForgetScaling();
      how = "stretched by SDL";
    }
  } else if (WholeScale(v, frameWidth, frameHeight)) {
    how = "in whole squares by the GPU";
  } else {
    int whole = std::max(2, v.width / frameWidth);  // as scale_frame.cpp takes it
    if (v.width > frameWidth && SDL_RenderTargetSupported(renderer)) {
      squares = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  whole * frameWidth, whole * frameHeight);
    }
    if (squares != nullptr) {
      SDL_SetTextureBlendMode(squares, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(squares, SDL_ScaleModeLinear);
      how = "in whole squares, blended between by the GPU";
    } else {
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      how = "smoothly by the GPU";
    }
  }
  WriteLog("window %dx%d (%dx%d pixels): the playfield at %dx%d from (%d, %d), %s",
           layout.windowWidth, layout.windowHeight, layout.outputWidth, layout.outputHeight,
           v.width, v.height, v.x, v.y, how);
}

// False (logged once) when the texture did not take it: the window is then painted anew.
bool Upload(SDL_Texture* target, const Rect& r, const std::uint32_t* pixels, int pitch) {
  SDL_Rect rect = {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  const std::uint32_t* from = pixels + static_cast<size_t>(r.y0) * pitch + r.x0;
  if (SDL_UpdateTexture(target, &rect, from, pitch * 4) == 0) return true;
  if (!uploadFailureLogged) WriteLog("cannot update the back buffer: %s", SDL_GetError());
  uploadFailureLogged = true;
  stale = true;
  RedrawWholeFrame();  // the texture may hold anything now
  return false;
}

// A rectangle of the texture to the same place in the viewport.
void CopyInPlace(SDL_Texture* from, const Rect& r) {
  SDL_Rect source = {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  SDL_Rect target = {r.x0 + layout.viewport.x, r.y0 + layout.viewport.y, source.w, source.h};
  SDL_RenderCopy(MainRenderer(), from, &source, &target);
}

void ClearBars() {
  SDL_SetRenderDrawColor(MainRenderer(), 0, 0, 0, 255);
  SDL_RenderClear(MainRenderer());
}

// The frame onto the renderer: its changed parts where the renderer keeps what it drew, all of
// it (bars included) where it does not or when `whole`.
void Paint(const Surface& frame, const Rect* changed, int changedCount, bool whole) {
  Rect all = WholeSurface(frame);
  if (whole) {
    changed = &all;
    changedCount = 1;
  }
  if (software && scaledTexture != nullptr) {
    if (whole) ClearBars();
    Surface scaled = ScaledPicture(&scale);
    for (int i = 0; i < changedCount; ++i) {
      Rect area = ScaledArea(scale, changed[i]);
      if (IsEmpty(area)) continue;
      ScaleFrame(&scale, frame, area, scaled);
      if (!Upload(scaledTexture, area, scaled.pixels, scaled.pitch)) return;
      CopyInPlace(scaledTexture, area);
    }
    return;
  }
  for (int i = 0; i < changedCount; ++i) {
    if (!Upload(texture, changed[i], frame.pixels, frame.pitch)) return;
  }
  if (software && AtOneToOne()) {
    if (whole && !CoversOutput()) ClearBars();
    for (int i = 0; i < changedCount; ++i) CopyInPlace(texture, changed[i]);
    return;
  }
  SDL_Renderer* renderer = MainRenderer();
  if (squares != nullptr) {
    SDL_SetRenderTarget(renderer, squares);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
  }
  if (!CoversOutput()) ClearBars();
  const Viewport& v = layout.viewport;
  SDL_Rect place = {v.x, v.y, v.width, v.height};
  SDL_RenderCopy(renderer, squares != nullptr ? squares : texture, nullptr, &place);
}

}  // namespace

Uint32 FrameTextureFormat(SDL_Renderer* renderer, SDL_Window* target) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    // The software renderer draws into the window's surface: in the same format, showing the
    // texture is a row copy. The core's 0xFFRRGGBB pixels are RGB888's with its unused byte set.
    SDL_Surface* surface = SDL_GetWindowSurface(target);
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB888) {
      return SDL_PIXELFORMAT_RGB888;
    }
  }
  return SDL_PIXELFORMAT_ARGB8888;
}

bool CreateScreen(int width, int height) {
  // Pictures are blocks of hundreds of kilobytes, loaded and released in sets (the title goes as
  // the game's set comes). glibc raises its threshold for giving a block pages of its own each
  // time such a block is freed, and the next ones then come from the heap, which keeps their
  // memory after they go: held at its start, every large block is mapped and unmapped alone.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  SDL_Renderer* renderer = MainRenderer();
  SDL_RendererInfo info;
  software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  textureFormat = FrameTextureFormat(renderer, MainWindow());
  texture = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture == nullptr) {
    WriteLog("cannot create the back buffer: %s", SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (!CreateBackBuffer(width, height)) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
    return false;
  }
  frameWidth = width;
  frameHeight = height;
  uploadFailureLogged = false;
  laidOut = false;
  stale = true;
  lastFrame = Surface();
  return true;
}

void DestroyScreen() {
  ForgetScaling();
  DestroyBackBuffer();
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
  laidOut = false;
  lastFrame = Surface();
}

void CopyFrameToRenderer(const Surface& frame, const Rect* changed, int changedCount) {
  if (MainRenderer() == nullptr || texture == nullptr) return;
  lastFrame = frame;
  Layout now = ReadLayout();
  if (!laidOut || !SameLayout(now, layout)) {
    layout = now;
    laidOut = true;
    ApplyLayout();
    stale = true;
    // The renderer hears of a new size from SDL's window event, which a size the game set itself
    // (SDL_SetWindowSize) is ahead of: it draws into all of its output from now.
    SDL_RenderSetViewport(MainRenderer(), nullptr);
  }
  bool whole = stale;
  stale = false;
  Paint(frame, changed, changedCount, whole);
}

void VideoShow(const Surface& frame, const Rect* changed, int changedCount) {
  CopyFrameToRenderer(frame, changed, changedCount);
  if (MainRenderer() != nullptr) SDL_RenderPresent(MainRenderer());
}

void VideoShowAgain() {
  if (MainRenderer() == nullptr || texture == nullptr || lastFrame.pixels == nullptr) return;
  stale = true;
  CopyFrameToRenderer(lastFrame, nullptr, 0);
  SDL_RenderPresent(MainRenderer());
}

void ShowAtNewSize() { VideoShowAgain(); }

void ScreenLost() {
  stale = true;
  RedrawWholeFrame();
}

void WindowPointToPlayfield(int x, int y, int* playfieldX, int* playfieldY) {
  if (frameWidth <= 0 || frameHeight <= 0) {  // no window yet: nothing to map onto
    *playfieldX = x;
    *playfieldY = y;
    return;
  }
  // The window as it is now, though the next frame has yet to show it at this size.
  Layout now = ReadLayout();
  long long pixelX = x;
  long long pixelY = y;
  if (now.windowWidth > 0 && now.windowHeight > 0) {
    pixelX = pixelX * now.outputWidth / now.windowWidth;
    pixelY = pixelY * now.outputHeight / now.windowHeight;
  }
  WindowToPlayfield(now.viewport, now.outputWidth, now.outputHeight, frameWidth, frameHeight,
                    static_cast<int>(pixelX), static_cast<int>(pixelY), playfieldX, playfieldY);
}
