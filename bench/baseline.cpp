// baseline.cpp -- the floors the game is measured against: one full-screen picture at 60 fps, standing still or composed anew every frame
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/common/shared.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl/backend.h"
#include "platform/soft/backend_hooks.h"
#include "platform/system.h"

//   baseline               the picture drawn through our own platform layer, with its pacing and
//                          frame order: what is left between it and the game is the game's own work
//   baseline --full-frame  plain SDL: the whole picture copied into a streaming texture and
//                          presented every frame, the least a game that composes its own frames does
//   baseline --scaled      the same in a fullscreen window of the desktop's size, the picture
//                          scaled to it with its shape kept
// Both plain modes take the game's renderer, texture format and 60 Hz clock, and write the lines
// of Log.txt that scripts/measure_vs_baseline.sh reads.

namespace {

constexpr int kWidth = 640;   // px, the picture and the game's window
constexpr int kHeight = 480;  // px
constexpr const char* kTitle = "ぷにゅら砲 baseline";
constexpr const char* kPicture = "picture/haikei.png";

int StillPicture() {
  if (PlatformInit(kTitle, kWidth, kHeight) == -1) return 1;
  int background = LoadImage(kPicture);
  if (background == kNoImage) {
    // Without its picture this is no floor at all: measuring it would flatter the game.
    PlatformShutdown();
    return 1;
  }
  for (;;) {
    ClearScreen();
    if (IsEscapeDown()) break;
    DrawImage(0, 0, background);
    PresentFrame();
    if (ProcessMessages() == -1) break;
  }
  PlatformShutdown();
  return 0;
}

// The events of a frame; false once the window is closed or Escape pressed.
bool PumpEvents() {
  SDL_Event event;
  bool going = true;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) going = false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) going = false;
  }
  return going;
}

// The picture in the texture's format, or nullptr (logged) when it cannot be had whole. Decoded
// as the game decodes its pictures.
SDL_Surface* LoadFrame(Uint32 format) {
  std::vector<std::uint32_t> argb;
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  const char* why = "";
  if (!DecodePicture(kPicture, &argb, &width, &height, &hasAlpha, &why)) {
    WriteLog("cannot load %s: %s", kPicture, why);
    return nullptr;
  }
  SDL_Surface* loaded = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* frame = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, format, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (frame == nullptr || frame->w != kWidth || frame->h != kHeight) {
    WriteLog("cannot take %s as a %d x %d frame: %s", kPicture, kWidth, kHeight,
             frame == nullptr ? SDL_GetError() : "another size");
    SDL_FreeSurface(frame);
    return nullptr;
  }
  return frame;
}

// Presents frames until Escape, timed and paced as the game's are; false when one could not be.
bool ShowFrames(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Surface* frame, bool bars) {
  ResetFrameParts();
  bool going = true;
  bool shown = true;
  while (going) {
    // The game updates, draws and composes here; this floor has its whole frame at hand and
    // shows all of it, as the game's backend shows the parts that changed.
    StartFramePart(kUpdateAndDraws);
    EndFramePart(kUpdateAndDraws);
    StartFramePart(kComposing);
    EndFramePart(kComposing);
    StartFramePart(kPresenting);
    if (SDL_UpdateTexture(texture, nullptr, frame->pixels, frame->pitch) != 0) {
      // A frame that does not reach the texture is a frame this floor did not pay for.
      WriteLog("cannot update the texture: %s", SDL_GetError());
      shown = false;
      break;
    }
    // In a window of the picture's size the copy covers every pixel; a scaled one has bars beside.
    if (bars) SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    EndFramePart(kPresenting);
    KeepFrameClock();
    StartFramePart(kEvents);
    going = PumpEvents();
    EndFramePart(kEvents);
  }
  MarkEndOfRun();
  LogFrameStatistics();
  LogFrameParts();
  return shown;
}

int ComposedFrames(bool scaled) {
  MarkStartOfInit();
  // Log.txt in the working folder, where the measurement reads it.
  LogOpen();
  LogEmpty();
  WriteLog("punyura baseline (plain SDL, %s) starting", scaled ? "scaled to the screen" : "full frame");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    WriteLog("cannot start video: %s", SDL_GetError());
    LogClose();
    return 1;
  }
  // Fullscreen at the desktop's own size, the display's mode left as it is. The window is made
  // that size where it stands too: with no window manager to take it fullscreen (a bare X
  // server, as the measurement's is) it would stay a small window SDL only thinks is large.
  SDL_Rect place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight};
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (scaled && SDL_GetDisplayBounds(0, &place) == 0) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  } else if (scaled) {
    WriteLog("cannot find the desktop's size: %s", SDL_GetError());
  }
  SDL_Window* window = SDL_CreateWindow(kTitle, place.x, place.y, place.w, place.h, flags);
  if (window == nullptr) WriteLog("cannot create the window: %s", SDL_GetError());
  SDL_Renderer* renderer = window != nullptr ? CreateFrameRenderer(window) : nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Surface* frame = nullptr;
  if (renderer != nullptr) {
    Uint32 format = FrameTextureFormat(renderer, window);
    texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (texture == nullptr) WriteLog("cannot create the texture: %s", SDL_GetError());
    frame = LoadFrame(format);
  }
  int status = 1;
  if (texture != nullptr && frame != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Scaled as the game's window is on a larger drawable: the shape kept, bars beside it.
    SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    bool asItIs = outputWidth == kWidth && outputHeight == kHeight;
    WriteLog("output %dx%d, the picture %s", outputWidth, outputHeight, asItIs ? "as it is" : "scaled");
    status = ShowFrames(renderer, texture, frame, !asItIs) ? 0 : 1;
  }
  SDL_FreeSurface(frame);
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
  WriteLog("shut down");
  LogClose();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return StillPicture();
  if (argc == 2 && std::strcmp(argv[1], "--full-frame") == 0) return ComposedFrames(false);
  if (argc == 2 && std::strcmp(argv[1], "--scaled") == 0) return ComposedFrames(true);
  WriteLog("usage: baseline [--full-frame | --scaled]");
  return 2;
}
