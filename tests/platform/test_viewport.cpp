// test_viewport.cpp -- the playfield fitted into windows of every shape, and the pointer mapped back onto it
#include <gtest/gtest.h>

#include "platform/common/viewport.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Fit {
  int outputWidth, outputHeight;
  Viewport expected;
  bool whole;
};

TEST(Viewport, TheLargestRectangleOfThePlayfieldsShapeCentredInTheWindow) {
  const Fit fits[] = {
      {640, 480, {0, 0, 640, 480}, true},
      {1280, 960, {0, 0, 1280, 960}, true},
      {1920, 1080, {240, 0, 1440, 1080}, false},   // bars left and right
      {3840, 2160, {480, 0, 2880, 2160}, false},
      {1170, 2532, {0, 827, 1170, 877}, false},    // a phone held upright: bars above and below
      {1281, 960, {0, 0, 1280, 960}, true},        // an odd pixel left over goes to the bar
      {641, 481, {0, 0, 641, 480}, false},
      {0, 480, {0, 0, 0, 0}, false},
  };
  for (const Fit& f : fits) {
    SCOPED_TRACE(std::to_string(f.outputWidth) + "x" + std::to_string(f.outputHeight));
    Viewport v = FitPlayfield(f.outputWidth, f.outputHeight, kWidth, kHeight);
    EXPECT_EQ(v.x, f.expected.x);
    EXPECT_EQ(v.y, f.expected.y);
    EXPECT_EQ(v.width, f.expected.width);
    EXPECT_EQ(v.height, f.expected.height);
    EXPECT_EQ(WholeScale(v, kWidth, kHeight), f.whole);
  }
}

TEST(Viewport, APointerMapsToThePlayfieldPixelUnderItAndOverABarToTheNearestEdge) {
  struct Case {
    int windowX, windowY, x, y;
  };
  // 1920 x 1080: the playfield is 1440 x 1080 from x = 240, 2.25 window pixels to one of ours.
  Viewport v = FitPlayfield(1920, 1080, kWidth, kHeight);
  const Case cases[] = {
      {240, 0, 0, 0},        {1679, 1079, 639, 479}, {960, 540, 320, 240},
      {242, 2, 0, 0},        {243, 3, 1, 1},          // 2.25 window pixels a playfield pixel
      {100, 500, 0, 222},    {1800, 500, 639, 222},   // over the bars: the nearest edge
      {-30, 540, -120, 240}, {2000, -9, 782, -4},     // outside the window the mapping runs on
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    WindowToPlayfield(v, 1920, 1080, kWidth, kHeight, c.windowX, c.windowY, &x, &y);
    EXPECT_EQ(x, c.x) << "window (" << c.windowX << ", " << c.windowY << ")";
    EXPECT_EQ(y, c.y) << "window (" << c.windowX << ", " << c.windowY << ")";
  }
  // At 1 x every pixel is itself, and outside the window the pointer is not held at the edge.
  Viewport same = FitPlayfield(kWidth, kHeight, kWidth, kHeight);
  for (int p : {-50, 0, 1, 639, 640, 700}) {
    int x = 0, y = 0;
    WindowToPlayfield(same, kWidth, kHeight, kWidth, kHeight, p, p / 2, &x, &y);
    EXPECT_EQ(x, p);
    EXPECT_EQ(y, p / 2);
  }
}

}  // namespace
