// test_scale_frame.cpp -- the frame scaled on the CPU: exact squares at whole scales, even seams between them, only the changed part redone
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/scale_frame.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Picture {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
  Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0xFF000000u) {}
  Surface View() { return {pixels.data(), width, height, width}; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void Set(int x, int y, std::uint32_t c) { pixels[static_cast<size_t>(y) * width + x] = c; }
};

// Every pixel unlike its neighbours, as a busy frame of the game is.
std::uint32_t Noise(int x, int y, unsigned salt) {
  unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u ^ salt * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return 0xFF000000u | (h & 0xFFFFFFu);
}

Picture NoisyFrame(unsigned salt) {
  Picture frame(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) frame.Set(x, y, Noise(x, y, salt));
  }
  return frame;
}

Picture Scaled(Picture frame, int width, int height) {
  FrameScale scale;
  EXPECT_TRUE(PrepareFrameScale(&scale, frame.width, frame.height, width, height));
  Picture out(width, height);
  ScaleFrame(&scale, frame.View(), {0, 0, width, height}, out.View());
  return out;
}

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
  return d;
}

std::string Size(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

TEST(ScaleFrame, AtAWholeScaleEveryPlayfieldPixelIsAnExactSquareOfItsColour) {
  Picture frame = NoisyFrame(1);
  for (int k : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(k) + " x");
    Picture out = Scaled(frame, k * kWidth, k * kHeight);
    int wrong = 0;
    for (int y = 0; y < k * kHeight; ++y) {
      for (int x = 0; x < k * kWidth; ++x) wrong += out.At(x, y) != frame.At(x / k, y / k);
    }
    EXPECT_EQ(wrong, 0);
  }
}

struct Between {
  int width, height;  // a viewport of the playfield's shape
  bool sharp;         // at least 2 x: the middle of each square is that pixel's own colour
};

const Between kBetween[] = {
    {1440, 1080, true},   // a 1920 x 1080 screen: 2.25
    {2880, 2160, true},   // a 3840 x 2160 screen: 4.5
    {1706, 1280, true},   // 2.67 across, 2.67 down
    {1024, 768, false},   // 1.6: between 1 and 2 it is plain bilinear
};

TEST(ScaleFrame, BetweenWholeScalesEveryColumnAndRowGetsItsShareAndOnlyTheSeamsAreBlended) {
  Picture frame = NoisyFrame(2);
  for (const Between& b : kBetween) {
    SCOPED_TRACE(Size(b.width, b.height));
    double scale = static_cast<double>(b.width) / kWidth;
    Picture out = Scaled(frame, b.width, b.height);
    if (b.sharp) {
      int wrong = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          int cx = static_cast<int>((x + 0.5) * scale);
          int cy = static_cast<int>((y + 0.5) * b.height / kHeight);
          wrong += out.At(cx, cy) != frame.At(x, y);
        }
      }
      EXPECT_EQ(wrong, 0) << "pixels whose square does not show their own colour in its middle";
    }
    // One lit column, then one lit row, on black: the light it spreads is its share of the
    // window, whatever its place. Nearest scaling would give some columns 3 pixels and others 2.
    for (int lit : {0, 1, 2, 3, 4, 5, 6, 7, 100, 321, 478, 479, 639}) {
      for (bool column : {true, false}) {
        int extent = column ? kWidth : kHeight;
        if (lit >= extent) continue;
        Picture line(kWidth, kHeight);
        for (int i = 0; i < (column ? kHeight : kWidth); ++i) {
          line.Set(column ? lit : i, column ? i : lit, 0xFFFFFFFFu);
        }
        Picture spread = Scaled(line, b.width, b.height);
        int across = column ? b.width : b.height;
        double light = 0;
        int first = -1, last = -1;
        for (int i = 0; i < across; ++i) {
          int value = Channel(column ? spread.At(i, b.height / 2) : spread.At(b.width / 2, i), 8);
          light += value / 255.0;
          if (value > 0 && first < 0) first = i;
          if (value > 0) last = i;
        }
        SCOPED_TRACE((column ? "column " : "row ") + std::to_string(lit));
        bool edge = lit == 0 || lit == extent - 1;  // half of its outer seam falls off the window
        EXPECT_NEAR(light, scale, edge ? 1.0 : 0.5);
        EXPECT_LE(last - first + 1, static_cast<int>(std::ceil(scale)) + 1) << "the light is smeared";
      }
    }
    // Mirrored, it is the mirrored picture: the squares are centred in the viewport.
    Picture mirror(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) mirror.Set(kWidth - 1 - x, kHeight - 1 - y, frame.At(x, y));
    }
    Picture mirrored = Scaled(mirror, b.width, b.height);
    int worst = 0;
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        worst = std::max(worst, Distance(mirrored.At(b.width - 1 - x, b.height - 1 - y), out.At(x, y)));
      }
    }
    EXPECT_LE(worst, 1);
  }
}

TEST(ScaleFrame, RescalingWhatAChangedRectangleReachesGivesTheWholeNewFrameRescaled) {
  const Rect changes[] = {
      {0, 0, 1, 1},       {639, 479, 640, 480}, {100, 50, 137, 71}, {319, 0, 322, 480},
      {0, 239, 640, 240}, {0, 0, 640, 480},
  };
  Picture before = NoisyFrame(3);
  for (const Between& b : kBetween) {
    FrameScale scale;
    ASSERT_TRUE(PrepareFrameScale(&scale, kWidth, kHeight, b.width, b.height));
    double sx = static_cast<double>(b.width) / kWidth;
    double sy = static_cast<double>(b.height) / kHeight;
    const Picture beforeScaled = Scaled(before, b.width, b.height);
    for (const Rect& change : changes) {
      SCOPED_TRACE(Size(b.width, b.height) + ", changed (" + std::to_string(change.x0) + ", " +
                   std::to_string(change.y0) + ")-(" + std::to_string(change.x1) + ", " +
                   std::to_string(change.y1) + ")");
      Picture after = before;
      for (int y = change.y0; y < change.y1; ++y) {
        for (int x = change.x0; x < change.x1; ++x) after.Set(x, y, Noise(x, y, 4));
      }
      Picture shown = beforeScaled;
      Rect area = ScaledArea(scale, change);
      ScaleFrame(&scale, after.View(), area, shown.View());
      Picture expected = Scaled(after, b.width, b.height);
      EXPECT_TRUE(shown.pixels == expected.pixels) << "pixels left as they were that the change reaches";
      // No more than the change's own place in the window and the seams around it.
      EXPECT_GE(area.x0, std::floor(change.x0 * sx) - 2);
      EXPECT_GE(area.y0, std::floor(change.y0 * sy) - 2);
      EXPECT_LE(area.x1, std::ceil(change.x1 * sx) + 2);
      EXPECT_LE(area.y1, std::ceil(change.y1 * sy) + 2);
    }
    EXPECT_TRUE(IsEmpty(ScaledArea(scale, {700, 0, 800, 10}))) << "a change off the frame reaches nothing";
  }
  FrameScale none;
  EXPECT_FALSE(PrepareFrameScale(&none, kWidth, kHeight, 0, 480));
  EXPECT_TRUE(IsEmpty(ScaledArea(none, {0, 0, 10, 10})));
}

}  // namespace
