// stretch_cache.h -- pictures stretched to a box they keep being drawn in, kept as pictures of their own
#pragma once

#include <cstdint>
#include <vector>

#include "platform/soft/picture.h"

// The score panel and each fog puff are drawn stretched to the same box frame after frame; kept
// stretched, each frame draws them unscaled. A size is kept from the second frame in a row it is
// asked for, so the charge ring, which grows every frame, is never kept. An entry's memory stays
// with it for the next size.
struct KeptStretch {
  int identity = -1;  // of the picture stretched
  int boxW = 0;
  int boxH = 0;
  long long lastFrame = -1;  // drawn in
  PictureData data;          // boxW x boxH; data.view is what is drawn
  // The premultiplied pixels times an additive draw's factors (ScaleChannels), for the two
  // latest sets of factors: a fog puff fades by one step in fifty frames.
  struct Scaled {
    unsigned factors = ~0u;  // red | green << 9 | blue << 18
    long long lastFrame = -1;
    std::vector<std::uint32_t> pixels;
  } scaled[2];
};

struct StretchRequest {
  int identity = -1;
  int boxW = 0;
  int boxH = 0;
  long long frame = -1;
};

struct StretchCache {
  static constexpr int kEntries = 8;
  static constexpr int kRequests = 16;
  static constexpr long long kLargest = 256 * 256;  // pixels; larger boxes are drawn directly
  KeptStretch entries[kEntries];
  StretchRequest requests[kRequests];
  long long frame = 0;
};

void NextStretchFrame(StretchCache* cache);  // Called once a frame, when the frame is cleared

// The picture stretched to boxW x boxH, or nullptr: draw it directly. columns is scratch room
// for boxW ints, no more than maxWidth.
KeptStretch* FindKeptStretch(StretchCache* cache, const Picture& image, int boxW, int boxH,
                             int maxWidth, int* columns);

// The kept picture's premultiplied pixels times the factors (0..256 each), or nullptr when both
// sets of scaled pixels were drawn with other factors this frame or the frame before.
const std::uint32_t* ScaledPixels(StretchCache* cache, KeptStretch* kept, unsigned red,
                                  unsigned green, unsigned blue);

void ClearStretches(StretchCache* cache);  // frees every entry
