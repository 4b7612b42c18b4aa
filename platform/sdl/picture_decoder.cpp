// picture_decoder.cpp -- DecodePicture for the drawing core: PNG files read by SDL_image into ARGB pixels
#include <SDL_image.h>

#include <cstring>

#include "platform/soft/backend_hooks.h"

bool DecodePicture(const char* path, std::vector<std::uint32_t>* argb, int* width, int* height,
                   bool* hasAlpha, const char** why) {
  SDL_Surface* surface = IMG_Load(path);
  if (surface == nullptr) {
    *why = IMG_GetError();
    return false;
  }
  // SDL_image hands a PNG with an alpha channel over with one, and one with a single
  // transparent colour (an indexed entry, or an RGB value) with that colour as colour key; it
  // expands any other indexed transparency to an alpha channel. The conversion to 32 bits makes
  // the keyed pixels transparent.
  *hasAlpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || SDL_HasColorKey(surface);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (converted == nullptr) {
    *why = SDL_GetError();
    return false;
  }
  *width = converted->w;
  *height = converted->h;
  argb->resize(static_cast<size_t>(converted->w) * static_cast<size_t>(converted->h));
  SDL_LockSurface(converted);
  for (int y = 0; y < converted->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch;
    std::memcpy(argb->data() + static_cast<size_t>(y) * converted->w, row,
                static_cast<size_t>(converted->w) * 4);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}
