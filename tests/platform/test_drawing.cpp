// test_drawing.cpp -- the drawing core read back pixel by pixel: placement, turning, scaling, blending, tint, texts
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "memory_backend.h"
#include "platform/graphics.h"
#include "platform/soft/core.h"
#include "platform/soft/read_back.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// Draws small generated pictures and texts onto one 640 x 480 back buffer and compares what is
// read back with colours and places worked out separately here. Picture hands its pixels to the
// in-memory backend and loads them into a handle; a test draws with that handle, then Read copies
// the buffer into pixels_, where At and ExpectScreen look. The back buffer, the blend mode and the
// drawing colour are global state, so the fixture resets them before each test. Pixels read
// earlier do not follow later drawing: a test that draws again has to call Read again, directly or
// through ExpectScreen.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

// Drops the top byte, so 0xFF804020 becomes (128, 64, 32) whatever the back buffer keeps there.
Rgb Unpack(unsigned argb) {
  return {static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
          static_cast<int>(argb & 0xFF)};
}

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// One back buffer for the whole run, as the game has: made before the first test, gone after the last.
class BackBufferEnvironment : public ::testing::Environment {
 public:
  // A fatal failure in an environment's SetUp keeps GoogleTest from running the tests, so none of
  // them draws without a buffer.
  void SetUp() override { ASSERT_TRUE(CreateBackBuffer(kWidth, kHeight)); }
  void TearDown() override { DestroyBackBuffer(); }
};

// Registered while statics are initialised, which is before RUN_ALL_TESTS can start. GoogleTest
// takes ownership of the object and deletes it, so nothing here may.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new BackBufferEnvironment);

// A picture's pixel; a = alpha.
struct Colour {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

using PixelFunction = std::function<Colour(int x, int y)>;

class Drawing : public ::testing::Test {
 protected:
  // The state is reset before the clear, so a test starts on black with full opacity and an
  // untinted drawing colour.
  void SetUp() override {
    SetBlend(kBlendNone, 255);
    SetDrawColour(255, 255, 255);
    ClearScreen();
  }
  // Releases every handle Picture gave out, including one the test has already released itself;
  // such a handle reaches ReleaseImage a second time here.
  void TearDown() override {
    for (int image : images_) ReleaseImage(image);
    SetBlend(kBlendNone, 255);
    SetDrawColour(255, 255, 255);
  }

  // Makes a picture (with transparency of its own, or without) and loads it.
  int Picture(int w, int h, const PixelFunction& pixel, bool withAlpha = true) {
    // The counter gives each picture of a test its own path, so a second one does not replace the
    // first in the backend's map.
    std::string path = "picture/test" + std::to_string(counter_++) + ".png";
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        Colour c = pixel(x, y);
        // A picture without alpha gets 255 everywhere, whatever alpha the pixel function returned.
        std::uint32_t alpha = withAlpha ? c.a : 255;
        // Packs as 0xAARRGGBB: alpha 255 with (10, 20, 30) gives 0xFF0A141E. Alpha is already
        // unsigned and 32 bits wide, so shifting it by 24 cannot overflow a signed int.
        argb.push_back(alpha << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b);
      }
    }
    memory_backend::AddPicture(path, w, h, std::move(argb), withAlpha);
    int image = LoadImage(path.c_str());
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
    // this method returns the handle.
    EXPECT_NE(image, kNoImage) << path;
    images_.push_back(image);
    return image;
  }

  int Uniform(int w, int h, Colour c) {
    // An opaque colour is loaded as a picture without alpha, and such pictures skip their black
    // pixels. A uniform opaque black made here would therefore draw nothing.
    return Picture(w, h, [c](int, int) { return c; }, c.a == 255 ? false : true);
  }

  void Read() {
    // The zero fill keeps an earlier screen from being taken for this one: a failed ASSERT returns
    // only from Read, and the caller goes on to look at pixels_.
    pixels_.assign(kWidth * kHeight, 0);
    ASSERT_TRUE(ReadBackBuffer(pixels_.data()));
  }
  // Needs a Read first and a point on the screen; nothing checks the range. At(10, 2) looks at
  // index 2 * 640 + 10 = 1290.
  Rgb At(int x, int y) const { return Unpack(pixels_[y * kWidth + x]); }

  // Compares the whole screen with `expected`; reports the number of wrong pixels and the first few.
  void ExpectScreen(const std::function<Rgb(int, int)>& expected, int tolerance) {
    Read();
    int wrong = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Rgb want = expected(x, y);
        if (Near(At(x, y), want, tolerance)) continue;
        // Every wrong pixel is counted, but only the first five are described, so a wholly wrong
        // screen does not flood the output.
        if (++wrong <= 5) {
          first += " (" + std::to_string(x) + "," + std::to_string(y) + ") is " + Show(At(x, y)) +
                   ", not " + Show(want) + ";";
        }
      }
    }
    EXPECT_EQ(wrong, 0) << first;
  }

  std::vector<unsigned> pixels_;

 private:
  std::vector<int> images_;
  // GoogleTest makes a new fixture object for each test, so numbering restarts at 0 and paths
  // recur between tests; the later picture then replaces the earlier one in the backend.
  int counter_ = 0;
};

// --- placement -----------------------------------------------------------------------------

Colour Checker(int x, int y) {
  // Every pixel its own colour; two holes let the black behind show.
  std::uint8_t alpha = (x == 1 && y == 1) || (x == 3 && y == 0) ? 0 : 255;
  // Over the 4 x 3 pixels used, red reaches 190 and green 150, so neither wraps in its byte.
  return {static_cast<std::uint8_t>(40 + 50 * x), static_cast<std::uint8_t>(30 + 60 * y), 200, alpha};
}

TEST_F(Drawing, ImagesLandWithTheirTopLeftCornerOnThePointAndSkipTransparentPixels) {
  int checker = Picture(4, 3, Checker);
  struct Case {
    const char* name;
    int x, y;
  };
  const Case cases[] = {
      {"inside the screen", 10, 20},
      {"over the left and top edges", -2, -1},
      {"over the right and bottom edges", 638, 478},
      {"wholly off the screen", 700, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScreen();
    EXPECT_EQ(DrawImage(c.x, c.y, checker), 0);
    ExpectScreen(
        [&c](int x, int y) {
          // Turns the screen point back into a picture pixel. With the picture at (-2, -1), screen
          // point (0, 0) has to show picture pixel (2, 1), which catches clipping that cuts the
          // picture but forgets to shift its source.
          int u = x - c.x;
          int v = y - c.y;
          if (u < 0 || u >= 4 || v < 0 || v >= 3) return Rgb{};
          Colour p = Checker(u, v);
          return p.a == 0 ? Rgb{} : Rgb{p.r, p.g, p.b};
        },
        1);
  }
}

TEST_F(Drawing, APictureWithoutAlphaSkipsItsBlackPixelsAndOneWithoutBlackIsCopiedWhole) {
  // Grey lies behind the pictures because on a black screen a skipped black pixel and a copied one
  // would look the same.
  int grey = Uniform(kWidth, kHeight, {100, 100, 100, 255});
  auto pixel = [](int x, int) -> Colour {
    return x == 1 ? Colour{0, 0, 0, 255} : Colour{255, 0, static_cast<std::uint8_t>(x * 80), 255};
  };
  int withBlack = Picture(3, 1, pixel, false);
  int withoutBlack = Picture(3, 1, [](int x, int) { return Colour{10, 20, static_cast<std::uint8_t>(x), 255}; },
                             false);
  DrawImage(0, 0, grey);
  DrawImage(200, 100, withBlack);
  DrawImage(200, 101, withoutBlack);
  // The two pictures lie in neighbouring rows, 100 and 101. Only (201, 100), where the first has
  // its black pixel, has to show the grey again.
  ExpectScreen(
      [](int x, int y) {
        if (y == 100 && x >= 200 && x < 203) return x == 201 ? Rgb{100, 100, 100} : Rgb{255, 0, (x - 200) * 80};
        if (y == 101 && x >= 200 && x < 203) return Rgb{10, 20, x - 200};
        return Rgb{100, 100, 100};
      },
      1);
}

// --- turning and scaling -------------------------------------------------------------------

// A 60 x 40 picture whose colour tells which of its pixels it is.
constexpr int kCodedW = 60;
constexpr int kCodedH = 40;
// Red and green carry the position and blue marks the picture against the black screen. Pixel (10,
// 5) is (42, 33, 255), and whole division gives back 42 / 4 = 10 and 33 / 6 = 5. The added 2 and 3
// put each value in the middle of its step, so a small rounding error does not change the answer.
// The largest values, 238 and 237, still fit a byte.
Colour Coded(int x, int y) {
  return {static_cast<std::uint8_t>(4 * x + 2), static_cast<std::uint8_t>(6 * y + 3), 255, 255};
}

struct Transform {
  const char* name;
  // When false, only scaleX is passed to the draw call, yet the checks use both scales, so such a
  // case has to give scaleY the same value.
  bool separateScales;  // DrawImageRotated2
  int x, y, pivotX, pivotY;
  double scaleX, scaleY, angle;
};

// Checks every screen pixel in two directions. The inverse transform says whether the pixel should
// be covered, which finds missing and stray pixels; the colour shown says which picture pixel
// landed there, and the forward transform says whether that is close enough to where it belongs.
TEST_F(Drawing, TurnedAndScaledImagesMapEachPointAsTheRotationAboutThePivotSays) {
  int coded = Picture(kCodedW, kCodedH, Coded);
  const Transform cases[] = {
      {"unturned, unscaled: the pivot on the point", false, 100, 100, 16, 16, 1, 1, 0},
      {"pivot outside the picture, turned by -pi/4", false, 200, 200, -10, 20, 1, 1, -kPi / 4},
      {"a positive angle turns clockwise", false, 320, 240, 0, 0, 1, 1, kPi / 3},
      {"scaled about the pivot", false, 300, 200, 30, 20, 2, 2, 0},
      {"scaled down and turned", false, 300, 200, 30, 20, 0.6, 0.6, 2.0},
      {"scaled 1.3 from the corner, as the score panel", false, 5, 5, 0, 0, 1.3, 1.3, 0},
      {"over the screen's corner, scaled and turned", false, 630, 470, 10, 10, 1.5, 1.5, 0.3},
      {"separate scales, unturned, as the fog", true, 320, 240, 50, 20, 0.75, 1.0, 0},
      {"separate scales, turned", true, 320, 240, 30, 20, 1.8, 0.6, 0.7},
      {"separate scales over the left edge", true, 10, 100, 50, 20, 1.2, 1.0, 0},
      {"mirrored along x", true, 320, 240, 30, 20, -1.0, 1.0, 0},
  };
  for (const Transform& t : cases) {
    SCOPED_TRACE(t.name);
    ClearScreen();
    int result = t.separateScales
                     ? DrawImageRotated2(t.x, t.y, t.pivotX, t.pivotY, t.scaleX, t.scaleY, t.angle, coded)
                     : DrawImageRotated(t.x, t.y, t.pivotX, t.pivotY, t.scaleX, t.angle, coded);
    EXPECT_EQ(result, 0);
    Read();
    double c = std::cos(t.angle);
    double s = std::sin(t.angle);
    // Nearest sampling puts a pixel up to half a source pixel's diagonal from its true place;
    // a pixel more is allowed for how the corners are rounded.
    double reach = 1.5 + 0.5 * std::hypot(t.scaleX, t.scaleY);
    // Pixels within this band around the picture's edge count as neither missing nor stray. At
    // scale 0.6 it is 2.5 source pixels wide, which is 1.5 on the screen. The absolute values keep
    // it positive for the mirrored case.
    double margin = 1.5 / std::min(std::abs(t.scaleX), std::abs(t.scaleY));  // in source pixels
    int misplaced = 0;
    int missing = 0;
    int stray = 0;
    int drawn = 0;
    std::string first;
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        // The half pixel moves from the pixel's corner to its centre, measured from the point the
        // pivot lands on.
        double qx = px + 0.5 - t.x;
        double qy = py + 0.5 - t.y;
        // Undoes the drawing in reverse order: turn back, divide by the scale, add the pivot. With
        // scale 2, pivot (30, 20) and point (300, 200), pixel (310, 200) has qx = 10.5 and qy =
        // 0.5, so it lies at u = 35.25, v = 20.25 in the picture.
        double u = (c * qx + s * qy) / t.scaleX + t.pivotX;  // where this pixel's centre lies in the picture
        double v = (-s * qx + c * qy) / t.scaleY + t.pivotY;
        bool inside = u > margin && u < kCodedW - margin && v > margin && v < kCodedH - margin;
        bool outside = u < -margin || u > kCodedW + margin || v < -margin || v > kCodedH + margin;
        Rgb got = At(px, py);
        // Blue is 255 throughout the picture and 0 on the cleared screen, so half way separates
        // drawn pixels from bare ones.
        if (got.b < 128) {
          if (inside && ++missing <= 3) first += " missing (" + std::to_string(px) + "," + std::to_string(py) + ");";
          continue;
        }
        ++drawn;
        if (outside && ++stray <= 3) first += " stray (" + std::to_string(px) + "," + std::to_string(py) + ");";
        // The picture's pixel shown here, and where the transform puts its centre.
        double sx = got.r / 4 + 0.5;
        // The division is meant to be whole: it recovers the row, and the half then points at that
        // pixel's centre.
        double sy = got.g / 6 + 0.5;
        double dx = t.scaleX * (sx - t.pivotX);
        double dy = t.scaleY * (sy - t.pivotY);
        // The forward transform: scale about the pivot, turn, then move to the point. In the
        // example with scale 2, picture pixel (35, 20) has its centre at (311, 201), about 0.7
        // from the screen pixel's centre at (310.5, 200.5) and well within a reach of about 2.9.
        double fx = t.x + c * dx - s * dy;
        double fy = t.y + s * dx + c * dy;
        if (std::hypot(fx - (px + 0.5), fy - (py + 0.5)) > reach && ++misplaced <= 3) {
          first += " (" + std::to_string(px) + "," + std::to_string(py) + ") shows picture pixel (" +
                   std::to_string(got.r / 4) + "," + std::to_string(got.g / 6) + ");";
        }
      }
    }
    // An empty screen has nothing misplaced and nothing stray, so those two counts mean something
    // only if pixels were drawn.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(misplaced, 0) << first;
    EXPECT_EQ(missing, 0) << first;
    EXPECT_EQ(stray, 0) << first;
  }
}

TEST_F(Drawing, APositiveAngleTurnsTheImagesRightSideDownward) {
  // A bar pointing right from its pivot, turned by a quarter clockwise, points down.
  int bar = Uniform(20, 2, {255, 255, 255, 255});
  EXPECT_EQ(DrawImageRotated(320, 240, 0, 1, 1.0, kPi / 2, bar), 0);
  Read();
  // The turned bar covers about columns 319 to 320 and rows 240 to 259. The other three points lie
  // 15 pixels up, right and left of the pivot, where a bar turned the wrong way, not at all or by
  // half a turn would show.
  EXPECT_EQ(At(320, 255).r, 255);
  EXPECT_EQ(At(320, 225).r, 0);
  EXPECT_EQ(At(335, 240).r, 0);
  EXPECT_EQ(At(305, 240).r, 0);
}

TEST_F(Drawing, TransparentMarginsOfEachRowDrawAsNearlyTransparentOnesThatMatchTheBackdrop) {
  // Each row has clear margins of its own width, and the first and last rows are wholly clear,
  // so the part of the picture that is not clear is smaller than the picture. A twin picture
  // has the same margins nearly transparent and of the backdrop's colour: they change no pixel
  // either, but nothing can skip them as clear, so the two must draw alike however they are
  // placed and blended.
  constexpr int kW = 24;
  constexpr int kH = 12;
  auto picture = [](std::uint8_t marginAlpha) {
    return [marginAlpha](int x, int y) -> Colour {
      // Row 4 keeps columns 4 to 20. Row 5 is clear throughout, since x < 5 and x > 3 together
      // cover every column, so a clear row also lies between rows that are not.
      bool margin = y == 0 || y == kH - 1 || x < y || x >= kW - y / 2 - 1 || (y == 5 && x > 3);
      // At alpha 1 the margin mixes 100 into 100 and changes nothing. When added at 200 it
      // contributes 100 * 1/255 * 200/255, about 0.3 of a step, which rounding to the nearest
      // value drops.
      if (margin) return {100, 100, 100, marginAlpha};
      // Every third column is translucent, so skipping the margins is tried beside both opaque and
      // mixed pixels.
      return {static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(20 * y), 200, static_cast<std::uint8_t>(x % 3 ? 255 : 160)};
    };
  };
  int clear = Picture(kW, kH, picture(0));
  int faint = Picture(kW, kH, picture(1));
  int backdrop = Uniform(kWidth, kHeight, {100, 100, 100, 255});
  struct Case {
    const char* name;
    std::function<void(int image)> draw;
  };
  const Case cases[] = {
      {"unscaled", [](int image) { DrawImage(-3, 50, image); }},
      {"stretched", [](int image) { DrawImageRotated2(100, 100, 3, 2, 2.0, 3.0, 0.0, image); }},
      {"shrunk", [](int image) { DrawImageRotated2(200, 100, 3, 2, 0.7, 0.55, 0.0, image); }},
      {"turned", [](int image) { DrawImageRotated(300, 100, 12, 6, 1.5, 0.3, image); }},
  };
  const int modes[][2] = {{kBlendNone, 0}, {kBlendAlpha, 128}, {kBlendAdd, 200}};
  for (const Case& c : cases) {
    for (const auto& mode : modes) {
      SCOPED_TRACE(std::string(c.name) + ", blend mode " + std::to_string(mode[0]));
      std::vector<unsigned> screens[2];
      for (int twin = 0; twin < 2; ++twin) {
        // The mode left by the previous round would otherwise apply to the backdrop as well.
        SetBlend(kBlendNone, 255);
        ClearScreen();
        DrawImage(0, 0, backdrop);
        SetBlend(mode[0], mode[1]);
        c.draw(twin == 0 ? clear : faint);
        Read();
        screens[twin] = pixels_;
      }
      int differing = 0;
      // Counts exact differences with no tolerance: the twins have to agree to the last bit, not
      // just look alike.
      for (size_t i = 0; i < screens[0].size(); ++i) differing += screens[0][i] != screens[1][i];
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(Drawing, AStretchedPictureDrawnFrameAfterFrameLooksTheSameInEveryFrame) {
  // The score panel and the fog are stretched to the same size frame after frame; however the
  // backend comes to draw them from the second frame on, the frames must not differ.
  auto pixel = [](int x, int y) -> Colour {
    // In row 6 this clears columns 0 to 2 and 28 to 29, so the clear margins differ from row to
    // row.
    bool margin = x < y / 2 || x >= 30 - y / 3;
    return {static_cast<std::uint8_t>(8 * x), static_cast<std::uint8_t>(12 * y), 90, static_cast<std::uint8_t>(margin ? 0 : 60 + 9 * y)};
  };
  int picture = Picture(30, 16, pixel);
  // Loaded without alpha, unlike the first picture, so stretching is tried on both kinds.
  int opaque = Uniform(30, 16, {200, 30, 60, 255});
  int backdrop = Uniform(kWidth, kHeight, {100, 150, 200, 255});
  struct Case {
    const char* name;
    int x, y, pivotX, pivotY;
    double scaleX, scaleY;
  };
  const Case cases[] = {
      {"grown, as the score panel", 5, 5, 0, 0, 1.3, 1.3},
      {"narrowed, as a fog puff", 320, 100, 15, 8, 0.75, 1.0},
      {"grown over the screen's left and bottom edges", 4, 470, 15, 8, 2.5, 2.0},
  };
  const int modes[][2] = {{kBlendNone, 0}, {kBlendAlpha, 90}, {kBlendAdd, 200}};
  for (const Case& c : cases) {
    for (const auto& mode : modes) {
      for (int image : {picture, opaque}) {
        SCOPED_TRACE(std::string(c.name) + ", blend mode " + std::to_string(mode[0]) +
                     (image == opaque ? ", opaque" : ""));
        std::vector<unsigned> first;
        // Frame 0 is the reference, and frames 1 and 2 have to equal it exactly. Each frame is
        // built anew from the clear and the backdrop, so a difference can only come from how the
        // stretched picture was drawn.
        for (int frame = 0; frame < 3; ++frame) {
          SetBlend(kBlendNone, 255);
          ClearScreen();
          DrawImage(0, 0, backdrop);
          SetBlend(mode[0], mode[1]);
          EXPECT_EQ(DrawImageRotated2(c.x, c.y, c.pivotX, c.pivotY, c.scaleX, c.scaleY, 0.0, image), 0);
          Read();
          if (frame == 0) {
            first = pixels_;
            continue;
          }
          int differing = 0;
          for (size_t i = 0; i < first.size(); ++i) differing += first[i] != pixels_[i];
          EXPECT_EQ(differing, 0) << "frame " << frame;
        }
      }
    }
  }
}

// --- blending and the drawing colour -------------------------------------------------------

struct BlendCase {
  const char* name;
  int mode, parameter;
  int tintR, tintG, tintB;  // SetDrawColour, as passed
};

int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// What a pixel of colour `src` and alpha `a` over `dst` becomes.
Rgb Blended(Rgb dst, Colour src, const BlendCase& b) {
  // At parameter 128, p is about 0.502. An opaque (250, 100, 0) over (100, 150, 200) then becomes
  // (175, 125, 100) in alpha mode.
  double p = Clamp(b.parameter) / 255.0;
  double a = src.a / 255.0;
  double m[3] = {src.r * Clamp(b.tintR) / 255.0, src.g * Clamp(b.tintG) / 255.0,
                 src.b * Clamp(b.tintB) / 255.0};
  int d[3] = {dst.r, dst.g, dst.b};
  int out[3];
  for (int i = 0; i < 3; ++i) {
    double value;
    if (b.mode == kBlendAdd) {
      // Adding leaves the backdrop at full strength and stops at 255. An opaque (250, 100, 0)
      // added at 200 over (100, 150, 200) gives (255, 228, 200), with red cut off from about 296.
      value = std::min(255.0, d[i] + m[i] * a * p);
    } else {
      // Any mode other than add and alpha ends here with the parameter unused, which is why the
      // case with mode 7 expects the same as kBlendNone.
      double opacity = b.mode == kBlendAlpha ? a * p : a;
      value = m[i] * opacity + d[i] * (1 - opacity);
    }
    out[i] = static_cast<int>(std::lround(value));
  }
  return {out[0], out[1], out[2]};
}

// Runs every kind of picture through every blend case and every way of drawing, and compares the
// middle of the result with Blended. A path with its own shortcut for opaque pictures or plain
// placement therefore has to give the same colours as the others.
TEST_F(Drawing, BlendModesAndTheDrawingColourCombineImageAlphaParameterAndTint) {
  const Rgb background = {100, 150, 200};
  int backdrop = Uniform(kWidth, kHeight, {100, 150, 200, 255});
  struct Kind {
    const char* name;
    Colour colour;
    bool corner_hole;  // one transparent corner, so the picture is not wholly opaque
  };
  const Kind kinds[] = {
      {"wholly opaque picture", {250, 100, 0, 255}, false},
      {"opaque pixels of a picture with a hole", {250, 100, 0, 255}, true},
      {"translucent picture", {0, 200, 250, 128}, false},
      {"nearly transparent picture", {255, 255, 255, 20}, false},
  };
  const BlendCase cases[] = {
      {"none: image alpha only, the parameter ignored", kBlendNone, 0, 255, 255, 255},
      {"an unknown mode is none", 7, 40, 255, 255, 255},
      {"alpha at full", kBlendAlpha, 255, 255, 255, 255},
      {"alpha at half", kBlendAlpha, 128, 255, 255, 255},
      {"alpha at zero draws nothing", kBlendAlpha, 0, 255, 255, 255},
      {"alpha above 255 is 255", kBlendAlpha, 300, 255, 255, 255},
      {"alpha below 0 is 0", kBlendAlpha, -20, 255, 255, 255},
      {"add at 200", kBlendAdd, 200, 255, 255, 255},
      {"add at full saturates", kBlendAdd, 255, 255, 255, 255},
      {"add above 255 is 255", kBlendAdd, 999, 255, 255, 255},
      {"add below 0 adds nothing", kBlendAdd, -5, 255, 255, 255},
      {"tinted, none", kBlendNone, 255, 0, 255, 128},
      {"tinted, alpha", kBlendAlpha, 255, 255, 128, 0},
      {"tinted, alpha at half", kBlendAlpha, 100, 64, 64, 64},
      {"tinted, add", kBlendAdd, 200, 64, 64, 64},
      {"tint clamped to 0..255", kBlendAlpha, 255, 300, -4, 128},
  };
  // Every way of drawing goes through the same blending: the plain copy, the rotated call at
  // angle 0 and scale 1, a scaled copy and a turned one. The picture's centre lands on (104, 104).
  struct Path {
    const char* name;
    std::function<int(int image)> draw;
  };
  const Path paths[] = {
      {"DrawImage", [](int image) { return DrawImage(100, 100, image); }},
      {"DrawImageRotated, plain", [](int image) { return DrawImageRotated(104, 104, 4, 4, 1.0, 0.0, image); }},
      {"DrawImageRotated2, scaled",
       [](int image) { return DrawImageRotated2(104, 104, 4, 4, 2.0, 1.5, 0.0, image); }},
      {"DrawImageRotated, turned", [](int image) { return DrawImageRotated(104, 104, 4, 4, 1.0, 1.0, image); }},
  };
  for (const Kind& kind : kinds) {
    Colour colour = kind.colour;
    bool hole = kind.corner_hole;
    int image = Picture(8, 8, [colour, hole](int x, int y) {
      Colour c = colour;
      // The corner is far enough from the picture's centre that the pixels compared below never
      // show it; it only keeps the picture from being wholly opaque.
      if (hole && x == 0 && y == 0) c.a = 0;
      return c;
    });
    for (const BlendCase& b : cases) {
      for (const Path& path : paths) {
        SCOPED_TRACE(std::string(kind.name) + ", " + b.name + ", " + path.name);
        // SetUp runs once for the whole test, so each round resets mode and colour itself;
        // otherwise the previous case would blend and tint the backdrop.
        SetBlend(kBlendNone, 255);
        SetDrawColour(255, 255, 255);
        ClearScreen();
        DrawImage(0, 0, backdrop);
        SetBlend(b.mode, b.parameter);
        SetDrawColour(b.tintR, b.tintG, b.tintB);
        EXPECT_EQ(path.draw(image), 0);
        Read();
        Rgb want = Blended(background, colour, b);
        // These nine pixel centres lie at most about 2.1 from (104, 104), while the picture
        // reaches at least 4 from there at any angle, so no edge pixel is compared.
        for (int y = 103; y <= 105; ++y) {
          for (int x = 103; x <= 105; ++x) {
            EXPECT_PRED3(Near, At(x, y), want, 3)
                << "(" << x << "," << y << ") is " << Show(At(x, y)) << ", not " << Show(want);
          }
        }
        EXPECT_PRED3(Near, At(140, 104), background, 0) << "beside the picture";
      }
    }
  }
}

// --- what draws nothing ----------------------------------------------------------------------

TEST_F(Drawing, EmptyReleasedAndStaleHandlesDrawNothing) {
  int released = Uniform(8, 8, {255, 255, 255, 255});
  ReleaseImage(released);
  // The released slot is taken again by the next picture, under a new handle.
  int successor = Uniform(8, 8, {0, 255, 0, 255});
  ASSERT_NE(successor, released);
  // Throws away lines logged so far, so the count below covers only the three failed loads.
  memory_backend::TakeLog();
  memory_backend::AddBrokenFile("picture/broken.png");
  EXPECT_EQ(LoadImage("picture/broken.png"), kNoImage);
  EXPECT_EQ(LoadImage("picture/missing.png"), kNoImage);
  EXPECT_EQ(LoadImage(nullptr), kNoImage);
  // One line for each file that could not be used, naming it.
  std::vector<std::string> log = memory_backend::TakeLog();
  // Three loads fail but only two lines are expected, as a null path has no file to name. ASSERT
  // stops the test here because the next checks index both lines.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("picture/broken.png"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("picture/missing.png"), std::string::npos) << log[1];
  ReleaseImage(kNoImage);  // ignored

  // No image, a released handle whose slot is in use again, a negative number and one far beyond
  // any handed out: each has to be refused with -1 by every draw call.
  const int handles[] = {kNoImage, released, -7, 1000000};
  for (int handle : handles) {
    SCOPED_TRACE("handle " + std::to_string(handle));
    ClearScreen();
    EXPECT_EQ(DrawImage(100, 100, handle), -1);
    EXPECT_EQ(DrawImageRotated(100, 100, 4, 4, 1.0, 0.0, handle), -1);
    EXPECT_EQ(DrawImageRotated(100, 100, 4, 4, 2.0, 0.5, handle), -1);
    EXPECT_EQ(DrawImageRotated2(100, 100, 4, 4, 0.75, 1.0, 0.0, handle), -1);
    ExpectScreen([](int, int) { return Rgb{}; }, 0);
  }
  // After all the refused draws, and with the old handle released, the picture that took over the
  // slot still has to be intact.
  ClearScreen();
  EXPECT_EQ(DrawImage(100, 100, successor), 0);
  Read();
  EXPECT_PRED3(Near, At(104, 104), (Rgb{0, 255, 0}), 0);
}

// A zero scale is not an error: the calls return 0, unlike the -1 for a bad handle. The screen is
// not cleared between the two draws, so one comparison covers both.
TEST_F(Drawing, AZeroScaleDrawsNothing) {
  int white = Uniform(8, 8, {255, 255, 255, 255});
  EXPECT_EQ(DrawImageRotated(100, 100, 4, 4, 0.0, 0.3, white), 0);
  EXPECT_EQ(DrawImageRotated2(100, 100, 4, 4, 1.0, 0.0, 0.0, white), 0);
  ExpectScreen([](int, int) { return Rgb{}; }, 0);
}

// --- texts ---------------------------------------------------------------------------------

struct TextCase {
  const char* name;
  bool whiteBackdrop;
  Rgb colour;
  int mode, parameter;
  Rgb tint;
  Rgb expected;  // every pixel of the glyphs
};

TEST_F(Drawing, TextsDrawSolidGlyphsInTheirColourNearTheirPoint) {
  int white = Uniform(kWidth, kHeight, {255, 255, 255, 255});
  // Expected colours are the text colour times the tint, then blended. (128, 255, 255) tinted by
  // (255, 128, 0) gives (128, 128, 0), and black at 128 over white leaves 255 * (1 - 128/255) =
  // 127.
  const TextCase cases[] = {
      {"dark text on white, as the HUD", true, {64, 64, 64}, kBlendAlpha, 255, {255, 255, 255}, {64, 64, 64}},
      {"coloured text on black", false, {255, 0, 0}, kBlendNone, 0, {255, 255, 255}, {255, 0, 0}},
      {"white text tinted by the drawing colour", false, {255, 255, 255}, kBlendAlpha, 255, {0, 255, 0}, {0, 255, 0}},
      {"text and drawing colour multiplied", false, {128, 255, 255}, kBlendAlpha, 255, {255, 128, 0}, {128, 128, 0}},
      {"black text at half opacity on white", true, {0, 0, 0}, kBlendAlpha, 128, {255, 255, 255}, {127, 127, 127}},
      {"text added to white saturates", true, {100, 0, 0}, kBlendAdd, 255, {255, 255, 255}, {255, 255, 255}},
      {"text added to black", false, {100, 50, 0}, kBlendAdd, 255, {255, 255, 255}, {100, 50, 0}},
  };
  for (const TextCase& t : cases) {
    SCOPED_TRACE(t.name);
    SetBlend(kBlendNone, 255);
    SetDrawColour(255, 255, 255);
    ClearScreen();
    if (t.whiteBackdrop) DrawImage(0, 0, white);
    Rgb backdrop = t.whiteBackdrop ? Rgb{255, 255, 255} : Rgb{};
    SetBlend(t.mode, t.parameter);
    SetDrawColour(t.tint.r, t.tint.g, t.tint.b);
    ASSERT_EQ(DrawText(50, 60, MakeColour(t.colour.r, t.colour.g, t.colour.b), "Hit %d", 42), 0);
    Read();
    int changed = 0;
    int wrong = 0;
    // The bounds start inside out, so the first changed pixel sets all four.
    int minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        Rgb got = At(x, y);
        if (Near(got, backdrop, 0)) continue;
        ++changed;
        if (!Near(got, t.expected, 3)) ++wrong;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
      }
    }
    // Text added to white cannot be seen, so any changed pixel is wrong, and the position checks
    // are passed over because the bounds were never set.
    if (Near(t.expected, backdrop, 0)) {
      EXPECT_EQ(changed, 0);
      continue;
    }
    EXPECT_GT(changed, 30);
    EXPECT_EQ(wrong, 0) << "glyph pixels neither the text's colour nor the backdrop";
    // The first character cell's top left is the point: glyphs start just right of and below it.
    EXPECT_GE(minX, 50);
    EXPECT_LE(minX, 54);
    EXPECT_GE(minY, 60);
    EXPECT_LE(minY, 66);
    EXPECT_LE(maxX, 50 + 70);
    EXPECT_LE(maxY, 60 + 20);
  }
}

TEST_F(Drawing, ACachedTextTakesTheColourOfEachDraw) {
  // The string and place are the same in both rounds and only the colour changes. If the first
  // colour were kept with the cached glyphs, the second round would find red pixels and count them
  // as other.
  for (Rgb colour : {Rgb{255, 0, 0}, Rgb{0, 0, 255}}) {
    ClearScreen();
    ASSERT_EQ(DrawText(10, 10, MakeColour(colour.r, colour.g, colour.b), "SCORE:%d", 5), 0);
    Read();
    int matching = 0;
    int other = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 120; ++x) {
        Rgb got = At(x, y);
        if (Near(got, Rgb{}, 0)) continue;
        (Near(got, colour, 2) ? matching : other) += 1;
      }
    }
    EXPECT_GT(matching, 30) << Show(colour);
    EXPECT_EQ(other, 0) << Show(colour);
  }
}

TEST_F(Drawing, EmptyStringsDrawNothingAndACreatedFontDrawsLarger) {
  // RasteriseText returns false for a text without characters, yet drawing one has to count as
  // success.
  EXPECT_EQ(DrawText(50, 60, MakeColour(255, 255, 255), "%s", ""), 0);
  EXPECT_EQ(DrawTextString(50, 60, "", MakeColour(255, 255, 255), -1), 0);
  ExpectScreen([](int, int) { return Rgb{}; }, 0);

  // Only the size matters here, since the in-memory backend ignores face and thickness.
  int big = CreateFontToHandle(nullptr, 40, 6);
  ASSERT_GE(big, 0);
  int heights[2] = {};
  for (int font : {-1, big}) {
    ClearScreen();
    ASSERT_EQ(DrawStringWithFont(100, 100, "GAMEOVER", MakeColour(255, 255, 255), font), 0);
    Read();
    int minY = kHeight, maxY = -1;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Red alone tells glyph from background, because the text is white on a cleared screen.
        if (At(x, y).r == 0) continue;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    // The comparison serves as the index: 0 for the default font, 1 for the created one. In-memory
    // glyphs fill rows 3 to size - 4, so size 16 gives a height of 10 and size 40 gives 34, more
    // than twice as much. If nothing was drawn the height is negative and the checks below fail.
    heights[font == big] = maxY - minY + 1;
  }
  EXPECT_GT(heights[0], 8);
  EXPECT_GT(heights[1], 2 * heights[0]);
}

}  // namespace
