// images.cpp -- pictures behind small integer handles: LoadImage, ReleaseImage and the three image draws
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/soft/backend_hooks.h"
#include "platform/soft/frame.h"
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
  PictureData data;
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
  FreePicture(&slot->data);  // the memory goes back now, not at the next load
  slot->loaded = false;
  slot->generation = (slot->generation + 1) % kGenerations;
}

}  // namespace

int LoadImage(const char* path) {
  if (path == nullptr) return kNoImage;
  if (!HasBackBuffer()) {
    WriteLog("cannot load image %s: no window", path);
    return kNoImage;
  }
  int index = 0;
  while (index < kMaxImages && slots[index].loaded) ++index;
  if (index == kMaxImages) {
    WriteLog("cannot load image %s: %d images are loaded already", path, kMaxImages);
    return kNoImage;
  }
  ImageSlot& slot = slots[index];
  int width = 0;
  int height = 0;
  bool hasAlpha = true;
  const char* why = "cannot decode it";
  if (!DecodePicture(path, &slot.data.argb, &width, &height, &hasAlpha, &why)) {
    WriteLog("cannot load image %s: %s", path, why);
    FreePicture(&slot.data);
    return kNoImage;
  }
  if (width <= 0 || height <= 0 ||
      slot.data.argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    WriteLog("cannot load image %s: decoded to %d x %d pixels", path, width, height);
    FreePicture(&slot.data);
    return kNoImage;
  }
  // A picture without transparency of its own skips its black pixels.
  if (!hasAlpha) KeyOutBlack(&slot.data.argb);
  FinishPicture(&slot.data, width, height, slot.generation << kSlotBits | index);
  slot.loaded = true;
  return slot.data.view.identity;
}

void ReleaseImage(int image) {
  ImageSlot* slot = Find(image);
  if (slot == nullptr) return;
  FinishDrawsSoFar();
  Free(slot);
}

void ReleaseAllImages() {
  for (ImageSlot& slot : slots) {
    if (slot.loaded) Free(&slot);
  }
}

int DrawImage(int x, int y, int image) {
  ImageSlot* slot = Find(image);
  if (slot == nullptr) return -1;
  SubmitPicture(slot->data.view, PlaceUnscaled(slot->data.view, x, y, BackBufferRect()));
  return 0;
}

int DrawImageRotated(int x, int y, int pivotX, int pivotY, double scale, double angle, int image) {
  return DrawImageRotated2(x, y, pivotX, pivotY, scale, scale, angle, image);
}

// A negative scale mirrors the picture along that axis, a zero one draws nothing.
int DrawImageRotated2(int x, int y, int pivotX, int pivotY, double scaleX, double scaleY,
                      double angle, int image) {
  ImageSlot* slot = Find(image);
  if (slot == nullptr) return -1;
  SubmitPicture(slot->data.view, PlaceMapped(slot->data.view, x, y, pivotX, pivotY, scaleX,
                                             scaleY, angle, BackBufferRect()));
  return 0;
}
