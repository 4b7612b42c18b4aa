// display_list.h -- a frame's draws kept as a list, and the parts of the screen where two frames' lists differ
#pragma once

#include <cstdint>

#include "platform/soft/picture.h"
#include "platform/soft/raster.h"
#include "platform/soft/surface.h"

// Everything that decides the pixels a draw gives, and nothing else: two draws whose calls are
// equal byte for byte change the same pixels in the same way. No padding, so that bytes compare.
struct DrawCall {
  Placement placement;  // of a picture; of a text, only box, x and y
  std::int32_t kind = 0;             // kPictureDraw or kTextDraw
  std::int32_t source = -1;          // the picture's identity, or the cached text's slot
  std::uint32_t generation = 0;      // the cached text slot's; 0 for a picture
  std::int32_t mode = 0;             // the draw state, with what does not matter left out
  std::int32_t parameter = 0;
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
  std::int32_t rgb = 0;              // a text's colour
  std::int32_t reserved = 0;
};
static_assert(sizeof(Placement) == 10 * 4 + 6 * 8 && sizeof(DrawCall) == sizeof(Placement) + 10 * 4,
              "draws are compared byte for byte: no padding");

constexpr std::int32_t kPictureDraw = 1;
constexpr std::int32_t kTextDraw = 2;

// One draw of a frame: its call and what drawing it reads.
struct DrawCommand {
  DrawCall call;
  const Picture* picture = nullptr;  // a picture draw's pixels
  Runs runs;                         // a text draw's glyph runs
};

// Whether two draws change the same pixels in the same way: their calls equal byte for byte.
bool SameCall(const DrawCommand& a, const DrawCommand& b);

// The draw state a call was made with, as the rasteriser takes it.
DrawState StateOf(const DrawCall& call);
// The part of a draw state that decides its pixels, written into call.
void SetState(const DrawState& state, DrawCall* call);

// A few rectangles of a surface, overlapping or not; ones close together are merged, so that a
// moving sprite's old and new boxes become one.
struct Damage {
  static constexpr int kMaxRects = 32;
  Rect rects[kMaxRects];
  int count = 0;
};
void AddDamage(Damage* damage, const Rect& rect);
void ClearDamage(Damage* damage);

// Adds to *damage the boxes of the draws of before and after that the two lists do not share:
// the draws of after are matched, in their order, with equal draws of before; every pixel
// outside the damage is drawn by the same draws in the same order in both lists, so it is the
// same in both frames.
void DiffDraws(const DrawCommand* before, int beforeCount, const DrawCommand* after,
               int afterCount, Damage* damage);
