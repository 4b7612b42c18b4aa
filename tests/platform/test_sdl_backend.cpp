// test_sdl_backend.cpp -- what the SDL backend adds to the drawing core: PNG files, the machine's font, the window showing the frame
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/backend.h"
#include "platform/soft/read_back.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::filesystem::path workFolder;  // Log.txt, the lock and the pictures of this run

// One platform for the whole run, as the game has: up before the first test, down after the last.
class PlatformEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/punyura-sdl-backend-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    workFolder = pattern;
    ASSERT_EQ(chdir(pattern), 0);
    // A lock of our own, so that test processes running side by side do not refuse each other.
    setenv("XDG_RUNTIME_DIR", pattern, 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(PlatformInit("SDL backend tests", kWidth, kHeight), 0);
  }
  void TearDown() override {
    PlatformShutdown();
    std::error_code ignored;
    std::filesystem::remove_all(workFolder, ignored);
  }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new PlatformEnvironment);

using PixelFunction = std::function<SDL_Color(int x, int y)>;  // a = alpha

class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBlend(kBlendNone, 255);
    SetDrawColour(255, 255, 255);
    ClearScreen();
  }
  void TearDown() override {
    for (int image : images_) ReleaseImage(image);
  }

  // Writes a PNG (with an alpha channel, or plain RGB) and loads it.
  int Png(int w, int h, const PixelFunction& pixel, bool withAlpha) {
    std::string path = (workFolder / ("picture" + std::to_string(counter_++) + ".png")).string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, 0, withAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24);
    EXPECT_NE(surface, nullptr);
    if (surface == nullptr) return kNoImage;
    for (int y = 0; y < h; ++y) {
      Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
      for (int x = 0; x < w; ++x) {
        SDL_Color c = pixel(x, y);
        if (withAlpha) {
          reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
        } else {
          Uint32 value = SDL_MapRGB(surface->format, c.r, c.g, c.b);
          std::memcpy(row + 3 * x, &value, 3);
        }
      }
    }
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    int image = LoadImage(path.c_str());
    EXPECT_NE(image, kNoImage) << path;
    images_.push_back(image);
    return image;
  }

  std::vector<unsigned> Read() {
    std::vector<unsigned> pixels(kWidth * kHeight, 0);
    EXPECT_TRUE(ReadBackBuffer(pixels.data()));
    return pixels;
  }

 private:
  std::vector<int> images_;
  int counter_ = 0;
};

unsigned Pack(int r, int g, int b) {
  return 0xFF000000u | static_cast<unsigned>(r) << 16 | static_cast<unsigned>(g) << 8 |
         static_cast<unsigned>(b);
}

TEST_F(SdlBackend, PngFilesKeepTheirAlphaAndOnesWithoutAlphaSkipTheirBlackPixels) {
  int grey = Png(kWidth, kHeight, [](int, int) { return SDL_Color{100, 100, 100, 255}; }, false);
  // Every pixel its own colour; two holes let the backdrop show.
  auto checker = [](int x, int y) -> SDL_Color {
    Uint8 alpha = (x == 1 && y == 1) || (x == 3 && y == 0) ? 0 : 255;
    return {static_cast<Uint8>(40 + 50 * x), static_cast<Uint8>(30 + 60 * y), 200, alpha};
  };
  int withAlpha = Png(4, 3, checker, true);
  int withBlack = Png(3, 1, [](int x, int) -> SDL_Color {
    return x == 1 ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 0, static_cast<Uint8>(x * 80), 255};
  }, false);
  int withoutBlack = Png(3, 1, [](int x, int) {
    return SDL_Color{10, 20, static_cast<Uint8>(x), 255};
  }, false);
  DrawImage(0, 0, grey);
  DrawImage(10, 20, withAlpha);
  DrawImage(200, 100, withBlack);
  DrawImage(200, 101, withoutBlack);
  std::vector<unsigned> pixels = Read();
  auto expected = [&checker](int x, int y) {
    if (x >= 10 && x < 14 && y >= 20 && y < 23) {
      SDL_Color c = checker(x - 10, y - 20);
      return c.a == 0 ? Pack(100, 100, 100) : Pack(c.r, c.g, c.b);
    }
    if (y == 100 && x >= 200 && x < 203) {
      return x == 201 ? Pack(100, 100, 100) : Pack(255, 0, (x - 200) * 80);
    }
    if (y == 101 && x >= 200 && x < 203) return Pack(10, 20, x - 200);
    return Pack(100, 100, 100);
  };
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) wrong += pixels[y * kWidth + x] != expected(x, y);
  }
  EXPECT_EQ(wrong, 0);
}

// The bounds of the pixels that are not black, and whether every one of them is `colour`.
struct Glyphs {
  int count = 0;
  int other = 0;  // pixels neither black nor the colour
  int minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
};

Glyphs FindGlyphs(const std::vector<unsigned>& pixels, unsigned colour) {
  Glyphs g;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      unsigned p = pixels[y * kWidth + x];
      if (p == Pack(0, 0, 0)) continue;
      ++g.count;
      g.other += p != colour;
      g.minX = std::min(g.minX, x);
      g.minY = std::min(g.minY, y);
      g.maxX = std::max(g.maxX, x);
      g.maxY = std::max(g.maxY, y);
    }
  }
  return g;
}

TEST_F(SdlBackend, TextsInTheMachinesFontAreSolidStartAtTheirPointAndGrowWithACreatedFont) {
  ASSERT_EQ(DrawText(50, 60, MakeColour(255, 200, 0), "Hit %d", 42), 0);
  Glyphs hit = FindGlyphs(Read(), Pack(255, 200, 0));
  EXPECT_GT(hit.count, 30);
  EXPECT_EQ(hit.other, 0) << "glyph pixels of another colour: the font is not drawn solid";
  // The first character cell's top left is the point: glyphs start just right of and below it.
  EXPECT_GE(hit.minX, 50);
  EXPECT_LE(hit.minX, 54);
  EXPECT_GE(hit.minY, 60);
  EXPECT_LE(hit.minY, 66);
  EXPECT_LE(hit.maxX, 50 + 70);
  EXPECT_LE(hit.maxY, 60 + 20);

  int big = CreateFontToHandle(nullptr, 40, 6);
  ASSERT_GE(big, 0);
  int heights[2] = {};
  for (int font : {-1, big}) {
    ClearScreen();
    ASSERT_EQ(DrawStringWithFont(100, 100, "GAMEOVER", MakeColour(255, 255, 255), font, 0, 0), 0);
    Glyphs g = FindGlyphs(Read(), Pack(255, 255, 255));
    heights[font == big] = g.maxY - g.minY + 1;
  }
  EXPECT_GT(heights[0], 8);
  EXPECT_GT(heights[1], 2 * heights[0]);
}

// On SDL's software renderer the core draws into the texture the window shows; on any other it
// draws into a buffer of its own and copies the parts that changed: SDL_RENDER_DRIVER=opengl
// under Xvfb takes that way.
TEST_F(SdlBackend, TheWindowShowsEveryPixelOfEachFrameTheCoreDrew) {
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(MainRenderer(), &info), 0);
  const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
  if (asked != nullptr) {
    ASSERT_STREQ(info.name, asked) << "not the renderer asked for";
  }
  int backdrop = Png(kWidth, kHeight, [](int x, int y) {
    return SDL_Color{static_cast<Uint8>(x / 3), static_cast<Uint8>(y / 2), 90, 255};
  }, false);
  int sprite = Png(24, 16, [](int x, int y) {
    return SDL_Color{255, static_cast<Uint8>(10 * x), static_cast<Uint8>(15 * y),
                     static_cast<Uint8>(x < 3 ? 0 : 40 + 9 * x)};
  }, true);
  std::vector<unsigned> shown(kWidth * kHeight, 0);
  // Frames that move, turn, fade, add and stop drawing things, and one with nothing at all.
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    SetBlend(kBlendNone, 255);
    ClearScreen();
    if (frame != 7) DrawImage(0, 0, backdrop);
    SetBlend(kBlendAlpha, 255 - 15 * frame);
    DrawImageRotated(100 + 23 * frame, 200, 12, 8, 1.0, 0.2 * frame, sprite);
    if (frame % 3 != 0) {
      SetBlend(kBlendAdd, 200);
      DrawImageRotated2(400, 50 + 5 * frame, 12, 8, 2.5, 1.5, 0.0, sprite);
    }
    SetBlend(kBlendAlpha, 255);
    if (frame < 6) DrawText(10, 10 + frame, MakeColour(255, 255, 255), "FRAME:%d", frame);
    // What PresentFrame does, with the renderer's picture read before it is presented: after,
    // an OpenGL one's is gone.
    ShowBackBuffer();
    ASSERT_EQ(SDL_RenderReadPixels(MainRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(),
                                   kWidth * 4),
              0)
        << SDL_GetError();
    SDL_RenderPresent(MainRenderer());
    std::vector<unsigned> drawn = Read();
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += (shown[i] | 0xFF000000u) != drawn[i];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
