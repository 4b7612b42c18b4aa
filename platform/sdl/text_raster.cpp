// text_raster.cpp -- HasFont and RasteriseText for the drawing core: strings rendered solid by SDL_ttf, read as runs
#include "platform/sdl/backend.h"
#include "platform/soft/backend_hooks.h"
#include "platform/system.h"

namespace {

bool renderFailureLogged = false;

// Appends one row's runs of pixels for which covered(x) holds.
template <typename Covered>
void AppendRow(int width, Covered covered, std::vector<int>* runs) {
  size_t countAt = runs->size();
  runs->push_back(0);
  for (int x = 0; x < width;) {
    if (!covered(x)) {
      ++x;
      continue;
    }
    int start = x;
    while (x < width && covered(x)) ++x;
    runs->push_back(start);
    runs->push_back(x - start);
    ++(*runs)[countAt];
  }
}

// The glyph pixels of a rendered text. Solid rendering gives 8 bits a pixel, the background
// being the colour key (index 0); anything else is converted and read by its alpha.
bool ReadRuns(SDL_Surface* surface, std::vector<int>* runs) {
  runs->clear();
  if (surface->format->BytesPerPixel == 1) {
    Uint32 key = 0;
    bool keyed = SDL_GetColorKey(surface, &key) == 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      AppendRow(surface->w, [row, keyed, key](int x) { return keyed ? row[x] != key : row[x] != 0; },
                runs);
    }
    SDL_UnlockSurface(surface);
    return true;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (converted == nullptr) return false;
  SDL_LockSurface(converted);
  for (int y = 0; y < converted->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) +
                                                        y * converted->pitch);
    AppendRow(converted->w, [row](int x) { return row[x] >> 24 >= 128; }, runs);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

}  // namespace

bool HasFont(int font) { return FontForHandle(font) != nullptr; }

bool RasteriseText(int font, const char* text, std::vector<int>* runs, int* rows) {
  TTF_Font* ttf = FontForHandle(font);
  if (ttf == nullptr) return false;
  SDL_Color white = {255, 255, 255, 255};
  // Solid: one bit per pixel, no anti-aliasing: the game's texts are plain, not smoothed. The
  // top row is the top of the character cell (ascent above the baseline).
  SDL_Surface* surface = TTF_RenderUTF8_Solid(ttf, text, white);
  if (surface == nullptr) {
    // A string without width (only zero-width characters) lands here; it draws nothing.
    if (!renderFailureLogged) WriteLog("cannot render text \"%s\": %s", text, TTF_GetError());
    renderFailureLogged = true;
    return false;
  }
  bool read = ReadRuns(surface, runs);
  *rows = surface->h;
  SDL_FreeSurface(surface);
  if (!read) {
    if (!renderFailureLogged) {
      WriteLog("cannot read the pixels of text \"%s\": %s", text, SDL_GetError());
    }
    renderFailureLogged = true;
    return false;
  }
  return true;
}
