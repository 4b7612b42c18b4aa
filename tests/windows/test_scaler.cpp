// test_scaler.cpp -- the Windows window's fractional scaling on plain memory: every source pixel an even span, a changed part scaled as the whole
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/scaler.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;  // 0xAARRGGBB
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

struct Frame {
  std::vector<std::uint32_t> pixels;
  Surface surface;
};

// Columns (or rows) of black and white in turn: the hardest case for a scaler's evenness.
Frame Stripes(int width, int height, bool columns) {
  Frame f;
  f.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) f.pixels[static_cast<size_t>(y) * width + x] = ((columns ? x : y) % 2) ? kWhite : kBlack;
  }
  f.surface = {f.pixels.data(), width, height, width};
  return f;
}

struct Case {
  int width;   // the window's playfield, px
  int height;
};

class FractionalScale : public ::testing::TestWithParam<Case> {};

// Each source column (and row) adds up to the same share of the window, the scale, wherever it
// lies: none doubled where its neighbour is not, as nearest-neighbour at 1.6 gives 1 or 2 pixels.
TEST_P(FractionalScale, GivesEverySourcePixelTheSameShareOfTheWindow) {
  const Case c = GetParam();
  for (bool columns : {true, false}) {
    const int from = columns ? 640 : 480;
    const int to = columns ? c.width : c.height;
    const double scale = static_cast<double>(to) / from;
    Scaler scaler;
    ASSERT_TRUE(ResizeScaler(&scaler, columns ? from : 1, columns ? 1 : from, columns ? to : 1, columns ? 1 : to));
    std::vector<std::uint32_t> line(static_cast<size_t>(from), kBlack);
    Surface frame = {line.data(), columns ? from : 1, columns ? 1 : from, columns ? from : 1};
    double worst = 0.0;
    int worstAt = -1;
    for (int i = 0; i < from; ++i) {
      line.assign(line.size(), kBlack);
      line[static_cast<size_t>(i)] = kWhite;
      ScaleChanged(&scaler, frame, {0, 0, frame.width, frame.height});
      double share = 0.0;
      for (std::uint32_t p : scaler.pixels) share += (p & 0xFF) / 255.0;
      if (std::abs(share - scale) > worst) {
        worst = std::abs(share - scale);
        worstAt = i;
      }
    }
    EXPECT_LT(worst, 0.05) << (columns ? "column " : "row ") << worstAt << " of the playfield shows as "
                           << worst << " window pixels more or less than the scale " << scale;
  }
}

// What a frame's changed rectangle reaches is scaled as the whole frame scales it: no stale pixel
// left round a part that changed.
TEST_P(FractionalScale, ScalesAChangedPartAsTheWholeFrame) {
  const Case c = GetParam();
  Frame before = Stripes(640, 480, true);
  Frame after = Stripes(640, 480, false);
  const Rect changed = {101, 57, 133, 90};
  for (int y = changed.y0; y < changed.y1; ++y) {
    for (int x = changed.x0; x < changed.x1; ++x) before.pixels[static_cast<size_t>(y) * 640 + x] = after.pixels[static_cast<size_t>(y) * 640 + x];
  }
  Scaler whole;
  ASSERT_TRUE(ResizeScaler(&whole, 640, 480, c.width, c.height));
  ScaleChanged(&whole, before.surface, {0, 0, 640, 480});
  Scaler part;
  ASSERT_TRUE(ResizeScaler(&part, 640, 480, c.width, c.height));
  ScaleChanged(&part, Stripes(640, 480, true).surface, {0, 0, 640, 480});
  ScaleChanged(&part, before.surface, changed);
  EXPECT_EQ(part.pixels, whole.pixels);
}

INSTANTIATE_TEST_SUITE_P(Windows, FractionalScale,
                         ::testing::Values(Case{1024, 768}, Case{800, 600}, Case{1440, 1080}, Case{666, 500}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
