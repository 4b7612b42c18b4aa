// screen.cpp -- the streaming texture the window shows, kept up to date from the drawing core's back buffer
#include <malloc.h>

#include "platform/backend.h"
#include "platform/sdl/backend.h"
#include "platform/soft/core.h"
#include "platform/system.h"

// The core draws into a buffer of its own, and each frame the rectangles it says changed are
// copied into the texture, which the renderer then copies to the window (accelerated, on a
// machine with a GPU). A texture's locked pixels are the caller's only until it is unlocked and
// need not hold what was written before, so the core never draws into them; SDL_UpdateTexture
// is one row copy of the changed pixels on every renderer, where a lock would add one more on
// those that stage the locked pixels in a buffer of their own (OpenGL's).

namespace {

SDL_Texture* texture = nullptr;
int screenWidth = 0;
int screenHeight = 0;
bool uploadFailureLogged = false;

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
  Uint32 format = FrameTextureFormat(renderer, MainWindow());
  texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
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
  screenWidth = width;
  screenHeight = height;
  uploadFailureLogged = false;
  return true;
}

void DestroyScreen() {
  DestroyBackBuffer();
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = nullptr;
}

namespace {

// The texture, which holds the last frame shown, copied to the renderer.
void CopyTexture() {
  SDL_Renderer* renderer = MainRenderer();
  // Only a window larger than the back buffer (a HiDPI desktop) has borders to blacken.
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 ||
      outputWidth != screenWidth || outputHeight != screenHeight) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}

}  // namespace

void CopyFrameToRenderer(const Surface& frame, const Rect* changed, int changedCount) {
  if (MainRenderer() == nullptr || texture == nullptr) return;
  for (int i = 0; i < changedCount; ++i) {
    const Rect& r = changed[i];
    SDL_Rect rect = {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    const std::uint32_t* from = frame.pixels + static_cast<size_t>(r.y0) * frame.pitch + r.x0;
    if (SDL_UpdateTexture(texture, &rect, from, frame.pitch * 4) != 0) {
      if (!uploadFailureLogged) WriteLog("cannot update the back buffer: %s", SDL_GetError());
      uploadFailureLogged = true;
      RedrawWholeFrame();  // the texture may hold anything now
      break;
    }
  }
  CopyTexture();
}

void VideoShow(const Surface& frame, const Rect* changed, int changedCount) {
  CopyFrameToRenderer(frame, changed, changedCount);
  if (MainRenderer() != nullptr) SDL_RenderPresent(MainRenderer());
}

void VideoShowAgain() {
  if (MainRenderer() == nullptr || texture == nullptr) return;
  CopyTexture();
  SDL_RenderPresent(MainRenderer());
}
