// raster.h -- one picture or one text drawn onto a surface, cut to a clip rectangle
#pragma once

#include <cstdint>
#include <vector>

#include "platform/soft/draw_state.h"
#include "platform/soft/picture.h"
#include "platform/soft/stretch_cache.h"
#include "platform/soft/surface.h"

// Where a draw puts a picture on a surface: worked out once, then drawn into any clip rectangle
// with the same pixels as into the whole surface.
enum class PlacementKind {
  kNothing,    // no pixel of the surface can change
  kUnscaled,   // the picture's top-left corner at (x, y)
  kStretched,  // unturned and scaled: over the box of whole pixels at (x, y), width x height
  kTurned,     // turned or mirrored: sampled along the rows of box
};

struct Placement {
  PlacementKind kind = PlacementKind::kNothing;
  Rect box;  // every surface pixel the draw may change, within the surface
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int reserved = 0;  // no padding: draws compare their placements byte for byte
  // kTurned: the picture point under the centre of box's top-left pixel, and how it moves one
  // pixel to the right (duX, dvX) and one row down (duY, dvY), in picture pixels.
  double u0 = 0, v0 = 0, duX = 0, dvX = 0, duY = 0, dvY = 0;
};

// The picture's top-left corner at (x, y), unscaled.
Placement PlaceUnscaled(const Picture& image, int x, int y, const Rect& surface);
// Picture point p lands on (x, y) + R(angle) * diag(scaleX, scaleY) * (p - pivot). Scales below
// a millionth, and numbers beyond any screen, place nothing.
Placement PlaceMapped(const Picture& image, int x, int y, int pivotX, int pivotY, double scaleX,
                      double scaleY, double angle, const Rect& surface);

// Working rows of one draw, as wide as the surface; sized once with the surface.
struct Scratch {
  std::vector<std::uint32_t> row;
  std::vector<int> columns;
};
void SizeScratch(Scratch* scratch, int width);

// Whether a draw in this state can change a pixel at all.
bool DrawsAnything(const DrawState& state);
// Whether the draw leaves nothing of what lies below showing anywhere in its box: an opaque
// picture copied unscaled, unblended and untinted.
bool CoversItsBox(const Picture& image, const Placement& placement, const DrawState& state);

// Draws the placed picture with the state's blending into the pixels of clip; a stretched one
// from stretches when they keep it, sampled afresh when they do not.
void DrawPicture(const Surface& surface, const Rect& clip, const Picture& image,
                 const Placement& placement, const DrawState& state, Scratch* scratch,
                 StretchCache* stretches);

// A text's glyph pixels as runs: for each of rows rows, the number of runs, then the start and
// length of each.
struct Runs {
  const int* runs = nullptr;
  int rows = 0;
  int left = 0;   // the columns x from left to right - 1 hold every run
  int right = 0;
};
// Fills in left and right from the runs.
void MeasureRuns(Runs* runs);
// The surface pixels the runs drawn with their top-left at (x, y) may change.
Rect RunsBox(const Runs& runs, int x, int y, const Rect& surface);
// Draws the glyph pixels solid in rgb (0xRRGGBB) times the drawing colour, with the state's
// blending, into the pixels of clip.
void DrawRuns(const Surface& surface, const Rect& clip, const Runs& runs, int x, int y, int rgb,
              const DrawState& state);
