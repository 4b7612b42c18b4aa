// images.cpp -- PNG pictures as our own pixels behind small integer handles, and their drawing
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/backend.h"
#include "platform/system.h"

namespace {

// A handle is generation * kMaxImages + slot. A released slot is used again with the next
// generation, so a handle kept after its release keeps drawing nothing instead of showing the
// picture that took its slot.
constexpr int kSlotBits = 10;
constexpr int kMaxImages = 1 << kSlotBits;  // pictures loaded at once
constexpr int kGenerations = 1 << (31 - kSlotBits - 1);  // keeps handles positive

struct ImageSlot {
  bool loaded = false;
  std::vector<Uint32> argb;  // straight alpha, as decoded
  std::vector<Uint32> premultiplied;  // for adding; empty when argb is wholly opaque and serves
  std::vector<int> rowExtents;  // of what is not wholly clear, row by row
  Pixels pixels;             // argb, its size and whether it is wholly opaque
  int generation = 0;
};

ImageSlot slots[kMaxImages];

ImageSlot* Find(int image) {
  if (image < 0) return nullptr;
  ImageSlot& slot = slots[image & (kMaxImages - 1)];
  if (!slot.loaded || slot.generation != image >> kSlotBits) return nullptr;
  return &slot;
}

void Free(ImageSlot* slot) {
  std::vector<Uint32>().swap(slot->argb);  // the memory goes back now, not at the next load
  std::vector<Uint32>().swap(slot->premultiplied);
  std::vector<int>().swap(slot->rowExtents);
  slot->pixels = Pixels();
  slot->loaded = false;
  slot->generation = (slot->generation + 1) % kGenerations;
}

// Whether test(pixel) holds for some pixel of a 3- or 4-byte surface.
template <typename Test>
bool AnyPixel(SDL_Surface* surface, Test test) {
  int bytes = surface->format->BytesPerPixel;
  SDL_LockSurface(surface);
  bool found = false;
  for (int y = 0; y < surface->h && !found; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w && !found; ++x) {
      const Uint8* p = row + x * bytes;
      Uint32 pixel = bytes == 4 ? *reinterpret_cast<const Uint32*>(p)
                                : static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16);
      found = test(pixel);
    }
  }
  SDL_UnlockSurface(surface);
  return found;
}

// A picture without transparency of its own skips its black pixels. SDL_image hands a PNG
// with an alpha channel over with one, and an indexed one with a single transparent entry
// with that entry as colour key (it expands any other indexed transparency to an alpha
// channel). Sets black as the colour key where it must be; the conversion to 32 bits then
// makes the keyed pixels transparent.
void PrepareTransparency(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  int bytes = format->BytesPerPixel;
  bool directColour = format->palette == nullptr && (bytes == 3 || bytes == 4);
  if (SDL_HasColorKey(surface) || SDL_ISPIXELFORMAT_ALPHA(format->format)) return;
  if (format->palette != nullptr) {
    // SDL_MapRGB would take the nearest entry, which need not be black.
    for (int i = 0; i < format->palette->ncolors; ++i) {
      const SDL_Color& c = format->palette->colors[i];
      if (c.r == 0 && c.g == 0 && c.b == 0) {
        SDL_SetColorKey(surface, SDL_TRUE, static_cast<Uint32>(i));
        return;
      }
    }
    return;
  }
  Uint32 colour = format->Rmask | format->Gmask | format->Bmask;
  if (directColour && !AnyPixel(surface, [colour](Uint32 p) { return (p & colour) == 0; })) {
    return;  // no black pixel to skip
  }
  SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 0, 0));
}

// The surface's pixels as ARGB8888 rows without padding; false when SDL cannot convert it.
bool ReadPixels(SDL_Surface* surface, std::vector<Uint32>* argb) {
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (converted == nullptr) return false;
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

}  // namespace

int LoadImage(const char* path) {
  if (path == nullptr) return kNoImage;
  if (MainRenderer() == nullptr) {
    WriteLog("cannot load image %s: no window", path);
    return kNoImage;
  }
  int index = 0;
  while (index < kMaxImages && slots[index].loaded) ++index;
  if (index == kMaxImages) {
    WriteLog("cannot load image %s: %d images are loaded already", path, kMaxImages);
    return kNoImage;
  }
  SDL_Surface* surface = IMG_Load(path);
  if (surface == nullptr) {
    WriteLog("cannot load image %s: %s", path, IMG_GetError());
    return kNoImage;
  }
  PrepareTransparency(surface);
  ImageSlot& slot = slots[index];
  bool read = ReadPixels(surface, &slot.argb);
  int width = surface->w;
  int height = surface->h;
  SDL_FreeSurface(surface);
  if (!read) {
    WriteLog("cannot load image %s: %s", path, SDL_GetError());
    std::vector<Uint32>().swap(slot.argb);
    return kNoImage;
  }
  bool opaque = true;
  for (Uint32 pixel : slot.argb) opaque = opaque && pixel >= 0xFF000000u;
  if (!opaque) {
    slot.premultiplied.resize(slot.argb.size());
    for (size_t i = 0; i < slot.argb.size(); ++i) {
      Uint32 p = slot.argb[i];
      unsigned a = p >> 24;
      auto times = [a](unsigned c) { unsigned t = c * a + 128; return (t + (t >> 8)) >> 8; };
      slot.premultiplied[i] = (p & 0xFF000000u) | times(p >> 16 & 0xFF) << 16 |
                              times(p >> 8 & 0xFF) << 8 | times(p & 0xFF);
    }
  }
  slot.rowExtents.assign(2 * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const Uint32* row = slot.argb.data() + static_cast<size_t>(y) * width;
    int first = 0;
    int end = width;
    while (first < end && row[first] < 0x01000000u) ++first;
    while (end > first && row[end - 1] < 0x01000000u) --end;
    slot.rowExtents[2 * y] = first;
    slot.rowExtents[2 * y + 1] = end;
  }
  slot.loaded = true;
  slot.pixels.rowExtents = slot.rowExtents.data();
  slot.pixels.argb = slot.argb.data();
  slot.pixels.premultiplied = opaque ? slot.argb.data() : slot.premultiplied.data();
  slot.pixels.width = width;
  slot.pixels.height = height;
  // A wholly opaque picture (the title, the background) is then drawn by row copies.
  slot.pixels.opaque = opaque;
  slot.pixels.identity = slot.generation << kSlotBits | index;
  return slot.pixels.identity;
}

void ReleaseImage(int image) {
  ImageSlot* slot = Find(image);
  if (slot != nullptr) Free(slot);
}

void ReleaseAllImages() {
  for (ImageSlot& slot : slots) {
    if (slot.loaded) Free(&slot);
  }
}

int DrawImage(int x, int y, int image) {
  ImageSlot* slot = Find(image);
  if (slot == nullptr) return -1;
  CompositeImage(slot->pixels, x, y);
  return 0;
}

int DrawImageRotated(int x, int y, int pivotX, int pivotY, double scale, double angle, int image) {
  return DrawImageRotated2(x, y, pivotX, pivotY, scale, scale, angle, image);
}

// Image point p lands on (x, y) + R(angle) * S * (p - pivot), S = diag(scaleX, scaleY). The
// unscaled, unturned case is a plain copy with the pivot on the point; a negative scale mirrors
// the picture along that axis, a zero one draws nothing.
int DrawImageRotated2(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY,
                      double angle, int image) {
  ImageSlot* slot = Find(image);
  if (slot == nullptr) return -1;
  if (angle == 0.0 && scaleX == 1.0 && scaleY == 1.0) {
    CompositeImage(slot->pixels, x - pivotX, y - pivotY);
  } else {
    CompositeImageMapped(slot->pixels, x, y, pivotX, pivotY, scaleX, scaleY, angle);
  }
  return 0;
}
