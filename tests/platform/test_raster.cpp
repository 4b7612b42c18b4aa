// test_raster.cpp -- pictures and texts drawn onto plain arrays: cut to any clip rectangle, and kept stretched, they keep their pixels
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/soft/raster.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr int kPitch = kWidth + 7;  // rows further apart than they are wide

// A surface of its own memory, every pixel its own opaque colour.
struct TestSurface {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kPitch * kHeight);
  Surface surface{pixels.data(), kWidth, kHeight, kPitch};
  TestSurface() {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kPitch; ++x) {
        pixels[y * kPitch + x] = 0xFF000000u | (x * 5 % 256) << 16 | (y * 3 % 256) << 8 | 77;
      }
    }
  }
};

// A picture with a ragged clear margin, a hole, translucent and opaque pixels; framed, with clear
// rows and columns all round it besides.
PictureData MakePicture(int w, int h, int identity, bool opaque = false, bool framed = false) {
  PictureData data;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool frame = framed && (x < 3 || y < 2 || x >= w - 2 || y >= h - 3);
      std::uint32_t alpha = frame ? 0 : opaque ? 255 : x < y / 3 || (x == 5 && y == 4) ? 0 : x % 3 ? 255 : 90;
      data.argb.push_back(alpha << 24 | (20 + 9 * x) % 256 << 16 | (7 * y) % 256 << 8 | 200);
    }
  }
  FinishPicture(&data, w, h, identity);
  return data;
}

// A cache that is never moved on to a next frame keeps nothing: a size is kept from the second
// frame in a row it is asked for, so every stretch drawn through it is sampled afresh.
StretchCache* NeverKept() {
  static StretchCache cache;
  return &cache;
}

DrawState State(int mode, int parameter, int r = 255, int g = 255, int b = 255) {
  return DrawState{mode, parameter, r, g, b};
}

struct PlacedCase {
  const char* name;
  bool mapped;
  int x, y, pivotX, pivotY;
  double scaleX, scaleY, angle;
};

const PlacedCase kPlacements[] = {
    {"unscaled", false, 30, 40, 0, 0, 1, 1, 0},
    {"unscaled over the top left corner", false, -7, -5, 0, 0, 1, 1, 0},
    {"grown", true, 60, 50, 10, 8, 2.3, 1.7, 0},
    {"shrunk over the right edge", true, 195, 70, 10, 8, 0.6, 0.8, 0},
    {"turned about an outside pivot", true, 100, 75, -10, 20, 1.0, 1.0, 0.7},
    {"turned and scaled over the bottom edge", true, 120, 140, 12, 10, 1.4, 0.9, -2.2},
    {"mirrored", true, 50, 100, 12, 10, -1.0, 1.0, 0},
};

Placement Place(const Picture& image, const PlacedCase& c, const Rect& screen) {
  return c.mapped ? PlaceMapped(image, c.x, c.y, c.pivotX, c.pivotY, c.scaleX, c.scaleY, c.angle, screen)
                  : PlaceUnscaled(image, c.x, c.y, screen);
}

const DrawState kStates[] = {
    State(kBlendNone, 0),        State(kBlendAlpha, 128),       State(kBlendAdd, 200),
    State(kBlendAlpha, 255, 255, 90, 0), State(kBlendAdd, 255, 40, 255, 128),
};

// Tiles of odd sizes that cover the surface, as a frame's changed parts would.
std::vector<Rect> Tiles() {
  std::vector<Rect> tiles;
  for (int y = 0; y < kHeight; y += 23) {
    for (int x = 0; x < kWidth; x += 37) tiles.push_back({x, y, std::min(x + 37, kWidth), std::min(y + 23, kHeight)});
  }
  return tiles;
}

int Differing(const TestSurface& a, const TestSurface& b) {
  int differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  return differing;
}

TEST(Raster, APictureDrawnTileByTileGivesThePixelsItGivesDrawnWhole) {
  Scratch scratch;
  SizeScratch(&scratch, kWidth);
  const Rect screen = {0, 0, kWidth, kHeight};
  for (int kind = 0; kind < 3; ++kind) {
    bool opaque = kind == 1;
    bool framed = kind == 2;
    PictureData picture = MakePicture(24, 16, 1, opaque, framed);
    for (const PlacedCase& c : kPlacements) {
      for (const DrawState& state : kStates) {
        SCOPED_TRACE(std::string(c.name) + (opaque ? ", opaque" : framed ? ", framed in clear" : "") +
                     ", mode " + std::to_string(state.mode) + " at " + std::to_string(state.parameter));
        Placement placement = Place(picture.view, c, screen);
        ASSERT_NE(placement.kind, PlacementKind::kNothing);
        TestSurface whole;
        TestSurface tiled;
        DrawPicture(whole.surface, screen, picture.view, placement, state, &scratch, NeverKept());
        for (const Rect& tile : Tiles()) {
          DrawPicture(tiled.surface, tile, picture.view, placement, state, &scratch, NeverKept());
        }
        EXPECT_EQ(Differing(whole, tiled), 0);
        // Placed as if no part of it were clear, the picture draws the same pixels, and changes
        // nothing outside the box of its visible part, nor beyond the rows' ends.
        Picture unbounded = picture.view;
        unbounded.visibleX0 = 0;
        unbounded.visibleY0 = 0;
        unbounded.visibleX1 = unbounded.width;
        unbounded.visibleY1 = unbounded.height;
        TestSurface loose;
        DrawPicture(loose.surface, screen, unbounded, Place(unbounded, c, screen), state, &scratch, NeverKept());
        EXPECT_EQ(Differing(whole, loose), 0);
        TestSurface untouched;
        for (int y = 0; y < kHeight; ++y) {
          for (int x = 0; x < kPitch; ++x) {
            bool inBox = x >= placement.box.x0 && x < placement.box.x1 && y >= placement.box.y0 &&
                         y < placement.box.y1;
            if (!inBox) {
              ASSERT_EQ(loose.pixels[y * kPitch + x], untouched.pixels[y * kPitch + x]) << x << "," << y;
            }
          }
        }
      }
    }
  }
}

TEST(Raster, ATextDrawnTileByTileGivesThePixelsItGivesDrawnWhole) {
  // Two rows of glyph pixels, one running past the right edge.
  std::vector<int> runs = {2, 0, 3, 5, 4, 0, 1, 150, 80};
  Runs text{runs.data(), 3};
  MeasureRuns(&text);
  EXPECT_EQ(text.left, 0);
  EXPECT_EQ(text.right, 230);
  const Rect screen = {0, 0, kWidth, kHeight};
  for (const DrawState& state : kStates) {
    SCOPED_TRACE("mode " + std::to_string(state.mode) + " at " + std::to_string(state.parameter));
    TestSurface whole;
    TestSurface tiled;
    DrawRuns(whole.surface, screen, text, 40, 60, 0x336699, state);
    for (const Rect& tile : Tiles()) DrawRuns(tiled.surface, tile, text, 40, 60, 0x336699, state);
    EXPECT_EQ(Differing(whole, tiled), 0);
    Rect box = RunsBox(text, 40, 60, screen);
    EXPECT_EQ(box.x0, 40);
    EXPECT_EQ(box.x1, kWidth);
    EXPECT_EQ(box.y0, 60);
    EXPECT_EQ(box.y1, 63);
  }
}

// A picture stretched to the same box frame after frame is kept stretched, and an additive draw
// of a kept one adds pixels scaled once for its factors: neither may change a pixel. The fog
// fades, two puffs of one width fade at different steps, and the panel sits still.
TEST(Raster, AKeptStretchDrawsThePixelsOfTheStretchSampledAfresh) {
  Scratch scratch;
  SizeScratch(&scratch, kWidth);
  StretchCache cache;
  const Rect screen = {0, 0, kWidth, kHeight};
  PictureData puff = MakePicture(30, 20, 1);
  PictureData panel = MakePicture(24, 16, 2, true);
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    NextStretchFrame(&cache);
    TestSurface kept;
    TestSurface afresh;
    auto draw = [&](const Picture& image, const Placement& placement, const DrawState& state) {
      DrawPicture(kept.surface, screen, image, placement, state, &scratch, &cache);
      DrawPicture(afresh.surface, screen, image, placement, state, &scratch, NeverKept());
    };
    Placement first = PlaceMapped(puff.view, 100, 60, 15, 10, 2.4, 1.5, 0, screen);
    Placement second = PlaceMapped(puff.view, 30 + frame, 110, 15, 10, 2.4, 1.5, 0, screen);
    ASSERT_EQ(first.kind, PlacementKind::kStretched);
    draw(puff.view, first, State(kBlendAdd, 200 - frame / 3));
    draw(puff.view, second, State(kBlendAdd, 120 - frame));
    draw(panel.view, PlaceMapped(panel.view, 5, 5, 0, 0, 1.3, 1.3, 0, screen), State(kBlendAlpha, 255));
    draw(panel.view, PlaceMapped(panel.view, 150, 5, 0, 0, 1.3, 1.3, 0, screen), State(kBlendAdd, 90, 255, 0, 255));
    EXPECT_EQ(Differing(kept, afresh), 0);
  }
  // The boxes drawn on from the second frame on were kept; the cache drawn afresh kept none.
  auto keptEntries = [](const StretchCache& c) {
    int entries = 0;
    for (const KeptStretch& entry : c.entries) entries += entry.identity >= 0;
    return entries;
  };
  EXPECT_EQ(keptEntries(cache), 2);
  EXPECT_EQ(keptEntries(*NeverKept()), 0);
}

}  // namespace
