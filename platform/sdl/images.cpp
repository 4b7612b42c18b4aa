// images.cpp -- PNG pictures as textures behind small integer handles, and their drawing
#include <SDL_image.h>

#include <cmath>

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
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  int generation = 0;
  bool opaque = false;  // no pixel lets anything through
};

ImageSlot slots[kMaxImages];

ImageSlot* Find(int image) {
  if (image < 0) return nullptr;
  ImageSlot& slot = slots[image & (kMaxImages - 1)];
  if (slot.texture == nullptr || slot.generation != image >> kSlotBits) return nullptr;
  return &slot;
}

void Free(ImageSlot* slot) {
  SDL_DestroyTexture(slot->texture);
  slot->texture = nullptr;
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
// channel). Returns whether the picture is wholly opaque: then a plain copy draws it as
// blending would, much faster in the software renderer.
bool PrepareTransparency(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  int bytes = format->BytesPerPixel;
  bool directColour = format->palette == nullptr && (bytes == 3 || bytes == 4);
  if (SDL_HasColorKey(surface)) return false;
  if (SDL_ISPIXELFORMAT_ALPHA(format->format)) {
    Uint32 alpha = format->Amask;
    return directColour && !AnyPixel(surface, [alpha](Uint32 p) { return (p & alpha) != alpha; });
  }
  if (format->palette != nullptr) {
    // SDL_MapRGB would take the nearest entry, which need not be black.
    for (int i = 0; i < format->palette->ncolors; ++i) {
      const SDL_Color& c = format->palette->colors[i];
      if (c.r == 0 && c.g == 0 && c.b == 0) {
        SDL_SetColorKey(surface, SDL_TRUE, static_cast<Uint32>(i));
        return false;
      }
    }
    return true;
  }
  Uint32 colour = format->Rmask | format->Gmask | format->Bmask;
  if (directColour && !AnyPixel(surface, [colour](Uint32 p) { return (p & colour) == 0; })) {
    return true;  // no black pixel to skip: the colour key would only cost blending
  }
  SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 0, 0));
  return false;
}

}  // namespace

int LoadImage(const char* path) {
  if (path == nullptr) return kNoImage;
  SDL_Renderer* renderer = MainRenderer();
  if (renderer == nullptr) {
    WriteLog("cannot load image %s: no window", path);
    return kNoImage;
  }
  int index = 0;
  while (index < kMaxImages && slots[index].texture != nullptr) ++index;
  if (index == kMaxImages) {
    WriteLog("cannot load image %s: %d images are loaded already", path, kMaxImages);
    return kNoImage;
  }
  SDL_Surface* surface = IMG_Load(path);
  if (surface == nullptr) {
    WriteLog("cannot load image %s: %s", path, IMG_GetError());
    return kNoImage;
  }
  bool opaque = PrepareTransparency(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  int width = surface->w;
  int height = surface->h;
  SDL_FreeSurface(surface);
  if (texture == nullptr) {
    WriteLog("cannot load image %s: %s", path, SDL_GetError());
    return kNoImage;
  }
  ImageSlot& slot = slots[index];
  slot.texture = texture;
  slot.opaque = opaque;
  slot.width = width;
  slot.height = height;
  return slot.generation << kSlotBits | index;
}

void ReleaseImage(int image) {
  ImageSlot* slot = Find(image);
  if (slot != nullptr) Free(slot);
}

void ReleaseAllImages() {
  for (ImageSlot& slot : slots) {
    if (slot.texture != nullptr) Free(&slot);
  }
}

int DrawImage(int x, int y, int image) {
  ImageSlot* slot = Find(image);
  if (slot == nullptr) return -1;
  ApplyDrawState(slot->texture, 0xFFFFFF, slot->opaque);
  SDL_Rect destination = {x, y, slot->width, slot->height};
  return SDL_RenderCopy(MainRenderer(), slot->texture, nullptr, &destination) == 0 ? 0 : -1;
}

int DrawImageRotated(int x, int y, int pivotX, int pivotY, double scale, double angle, int image) {
  return DrawImageRotated2(x, y, pivotX, pivotY, scale, scale, angle, image);
}

// Image point p lands on (x, y) + R(angle) * S * (p - pivot), S = diag(scaleX, scaleY). The
// unscaled, unturned case is a plain copy; every other one is drawn as two triangles through
// the picture's corners: unlike SDL_RenderCopyEx, which makes a turned copy of the picture in
// the software renderer each time, that allocates nothing, and it clips at the screen's
// edges as it is. A negative scale mirrors the picture along that axis.
int DrawImageRotated2(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY,
                      double angle, int image) {
  ImageSlot* slot = Find(image);
  if (slot == nullptr) return -1;
  SDL_Renderer* renderer = MainRenderer();
  if (angle == 0.0 && scaleX == 1.0 && scaleY == 1.0) {
    ApplyDrawState(slot->texture, 0xFFFFFF, slot->opaque);
    SDL_Rect destination = {x - pivotX, y - pivotY, slot->width, slot->height};
    return SDL_RenderCopy(renderer, slot->texture, nullptr, &destination) == 0 ? 0 : -1;
  }
  if (scaleX == 0.0 || scaleY == 0.0) return 0;
  SDL_Color modulation = CurrentModulation(slot->texture, 0xFFFFFF, slot->opaque);
  double c = std::cos(angle);
  double s = std::sin(angle);
  constexpr int kCornerX[4] = {0, 1, 1, 0};
  constexpr int kCornerY[4] = {0, 0, 1, 1};
  SDL_Vertex corners[4];
  for (int i = 0; i < 4; ++i) {
    double dx = scaleX * (kCornerX[i] * slot->width - pivotX);
    double dy = scaleY * (kCornerY[i] * slot->height - pivotY);
    corners[i].position.x = static_cast<float>(x + c * dx - s * dy);
    corners[i].position.y = static_cast<float>(y + s * dx + c * dy);
    corners[i].color = modulation;
    corners[i].tex_coord.x = static_cast<float>(kCornerX[i]);
    corners[i].tex_coord.y = static_cast<float>(kCornerY[i]);
  }
  // The software renderer copies two triangles as a rectangle, with flips, when their shared
  // edge runs from the top left to the bottom right of an upright rectangle; a picture mirrored
  // once and turned by a quarter would then come out transposed. So a mirrored picture is cut
  // along its other diagonal: turned by a quarter it stays two triangles, and otherwise it is
  // still recognised, rightly, as a flipped copy.
  static constexpr int kAlongDiagonal02[6] = {0, 1, 2, 0, 2, 3};
  static constexpr int kAlongDiagonal13[6] = {0, 1, 3, 1, 2, 3};
  const int* triangles = scaleX * scaleY > 0.0 ? kAlongDiagonal02 : kAlongDiagonal13;
  return SDL_RenderGeometry(renderer, slot->texture, corners, 4, triangles, 6) == 0 ? 0 : -1;
}
