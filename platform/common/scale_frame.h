// scale_frame.h -- the finished frame scaled on the CPU to the playfield's place in a larger window: sharp squares, then smooth the rest of the way
#pragma once

#include <cstdint>
#include <vector>

#include "platform/soft/surface.h"

// For a backend whose window has no GPU to scale the frame (SDL's software renderer, a plain
// GDI window). Each playfield pixel becomes a square of k x k window pixels, k the largest whole
// number that fits (at least 2), and that picture is scaled the rest of the way bilinearly: at
// a whole-number scale every pixel stays an exact square, between them no row or column is
// doubled unevenly, and only the seams between the squares are blended. Only what a changed rectangle of the frame
// reaches is scaled again; nothing is allocated but by PrepareFrameScale.

// One axis of the scale: for each target pixel, the source pixel it reads, the next one it is
// blended with and that one's weight (0..256; 0 when it reads only the first).
struct ScaleAxis {
  std::vector<int> from;
  std::vector<int> to;
  std::vector<int> weight;
  // For each source position s (0..extent): the first target pixel that reads a source pixel at
  // s or beyond, and one past the last target pixel that reads one before s.
  std::vector<int> firstReaching;
  std::vector<int> endBefore;
};

struct FrameScale {
  int sourceWidth = 0;
  int sourceHeight = 0;
  int width = 0;  // of the target: the viewport
  int height = 0;
  ScaleAxis columns;
  ScaleAxis rows;
  std::vector<std::uint32_t> upper;  // one target row each, scaled across: the two rows a seam blends
  std::vector<std::uint32_t> lower;
  std::vector<std::uint32_t> pixels;  // width x height, black at first: a picture the backend may scale into
};

// Sets the scale up for a source of sourceWidth x sourceHeight shown at width x height. False,
// leaving it empty, when a size is empty or there is no memory for its tables and picture.
bool PrepareFrameScale(FrameScale* scale, int sourceWidth, int sourceHeight, int width, int height);

// The scale's own picture, as a target for ScaleFrame.
Surface ScaledPicture(FrameScale* scale);

// The part of the target that the pixels of `changed` (a rectangle of the source) reach.
Rect ScaledArea(const FrameScale& scale, const Rect& changed);

// Writes `area` of the scaled picture of `source` into `target` (width x height, the scale's).
void ScaleFrame(FrameScale* scale, const Surface& source, const Rect& area, const Surface& target);
