// stretch_cache.cpp -- which stretched boxes are kept, and making a kept one and its scaled pixels
#include "platform/soft/stretch_cache.h"

#include <cstddef>

#include "platform/soft/spans.h"

namespace {

bool Same(const StretchRequest& r, const Picture& image, int boxW, int boxH) {
  return r.identity == image.identity && r.boxW == boxW && r.boxH == boxH;
}

// The picture's column for each of boxW columns, sampled at the centres of the box's pixels.
void StretchColumns(int width, int boxW, int* columns) {
  unsigned long long step = (static_cast<unsigned long long>(width) << 16) / boxW;
  for (int i = 0; i < boxW; ++i) columns[i] = static_cast<int>((step / 2 + i * step) >> 16);
}

// Room for the largest box an entry can hold, taken when the entry is first made: the next box
// it keeps (a fog puff of another width) then takes no memory of its own. Only the pages a box
// fills are ever touched.
void Reserve(std::vector<std::uint32_t>* pixels) {
  pixels->reserve(static_cast<size_t>(StretchCache::kLargest));
}

void Make(const Picture& image, int boxW, int boxH, int* columns, KeptStretch* entry) {
  size_t size = static_cast<size_t>(boxW) * static_cast<size_t>(boxH);
  Reserve(&entry->data.argb);
  Reserve(&entry->data.premultiplied);
  entry->data.rowExtents.reserve(2 * static_cast<size_t>(StretchCache::kLargest));
  entry->data.argb.resize(size);
  StretchColumns(image.width, boxW, columns);
  unsigned long long stepY = (static_cast<unsigned long long>(image.height) << 16) / boxH;
  for (int j = 0; j < boxH; ++j) {
    int sourceRow = static_cast<int>((stepY / 2 + j * stepY) >> 16);
    const std::uint32_t* row = image.argb + static_cast<size_t>(sourceRow) * image.width;
    std::uint32_t* out = entry->data.argb.data() + static_cast<size_t>(j) * boxW;
    for (int i = 0; i < boxW; ++i) out[i] = row[columns[i]];
  }
  // Premultiplying the samples gives the samples of the premultiplied picture.
  FinishPicture(&entry->data, boxW, boxH, -1);
  entry->identity = image.identity;
  entry->boxW = boxW;
  entry->boxH = boxH;
  for (KeptStretch::Scaled& scaled : entry->scaled) scaled.factors = ~0u;
}

}  // namespace

void NextStretchFrame(StretchCache* cache) { ++cache->frame; }

KeptStretch* FindKeptStretch(StretchCache* cache, const Picture& image, int boxW, int boxH,
                             int maxWidth, int* columns) {
  long long frame = cache->frame;
  if (image.identity < 0 || static_cast<long long>(boxW) * boxH > StretchCache::kLargest ||
      boxW > maxWidth) {
    return nullptr;
  }
  for (KeptStretch& entry : cache->entries) {
    if (entry.identity == image.identity && entry.boxW == boxW && entry.boxH == boxH) {
      entry.lastFrame = frame;
      return &entry;
    }
  }
  StretchRequest* request = &cache->requests[0];
  for (StretchRequest& r : cache->requests) {
    if (Same(r, image, boxW, boxH)) {
      request = &r;
      break;
    }
    if (r.frame < request->frame) request = &r;
  }
  bool askedBefore = Same(*request, image, boxW, boxH) && request->frame == frame - 1;
  if (!askedBefore) {
    if (request->frame != frame || !Same(*request, image, boxW, boxH)) {
      *request = {image.identity, boxW, boxH, frame};
    }
    return nullptr;
  }
  request->frame = frame;
  KeptStretch* entry = &cache->entries[0];
  for (KeptStretch& candidate : cache->entries) {
    if (candidate.lastFrame < entry->lastFrame) entry = &candidate;
  }
  if (entry->lastFrame == frame) return nullptr;  // all in use this frame
  Make(image, boxW, boxH, columns, entry);
  entry->lastFrame = frame;
  return entry;
}

const std::uint32_t* ScaledPixels(StretchCache* cache, KeptStretch* kept, unsigned red,
                                  unsigned green, unsigned blue) {
  unsigned factors = red | green << 9 | blue << 18;
  long long frame = cache->frame;
  KeptStretch::Scaled* slot = nullptr;
  for (KeptStretch::Scaled& scaled : kept->scaled) {
    if (scaled.factors == factors) {
      scaled.lastFrame = frame;
      return scaled.pixels.data();
    }
    if (slot == nullptr || scaled.lastFrame < slot->lastFrame) slot = &scaled;
  }
  // Two puffs of one width fading at different steps would otherwise remake them every draw.
  if (slot->lastFrame >= frame - 1) return nullptr;
  const std::vector<std::uint32_t>& source = kept->data.premultiplied.empty()
                                                 ? kept->data.argb
                                                 : kept->data.premultiplied;
  Reserve(&slot->pixels);
  slot->pixels.resize(source.size());
  AddOp{static_cast<std::uint16_t>(blue), static_cast<std::uint16_t>(green),
        static_cast<std::uint16_t>(red)}
      .Scale(slot->pixels.data(), source.data(), static_cast<int>(source.size()));
  slot->factors = factors;
  slot->lastFrame = frame;
  return slot->pixels.data();
}

void ClearStretches(StretchCache* cache) {
  for (KeptStretch& entry : cache->entries) entry = KeptStretch();
  for (StretchRequest& request : cache->requests) request = StretchRequest();
}
