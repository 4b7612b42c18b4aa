// test_sdl_backend.cpp -- what the SDL backend adds to the drawing core: PNG files, the machine's font, the window showing the frame at any size
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/common/scale_frame.h"
#include "platform/graphics.h"
#include "platform/sdl/backend.h"
#include "platform/soft/core.h"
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
    int channels = withAlpha ? 4 : 3;
    std::vector<Uint8> bytes;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        SDL_Color c = pixel(x, y);
        bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        if (!withAlpha) bytes.pop_back();
      }
    }
    std::string path = Path();
    EXPECT_NE(stbi_write_png(path.c_str(), w, h, channels, bytes.data(), w * channels), 0) << path;
    return Load(path);
  }

  // Loads a PNG given byte for byte.
  int PngBytes(const std::vector<Uint8>& bytes) {
    std::string path = Path();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Load(path);
  }

  std::vector<unsigned> Read() {
    std::vector<unsigned> pixels(kWidth * kHeight, 0);
    EXPECT_TRUE(ReadBackBuffer(pixels.data()));
    return pixels;
  }

 private:
  std::string Path() { return (workFolder / ("picture" + std::to_string(counter_++) + ".png")).string(); }
  int Load(const std::string& path) {
    int image = LoadImage(path.c_str());
    EXPECT_NE(image, kNoImage) << path;
    images_.push_back(image);
    return image;
  }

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

std::uint32_t Crc32(const std::vector<Uint8>& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (Uint8 byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

void Put32(std::vector<Uint8>* out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<Uint8>(value >> shift));
}

// A PNG of one row of 8-bit samples written chunk by chunk, for the kinds of transparency that
// stb_image_write does not write; the row is stored, not compressed.
std::vector<Uint8> OneRowPng(int width, Uint8 colourType, const std::vector<Uint8>& samples,
                             const std::vector<Uint8>& palette, const std::vector<Uint8>& transparency) {
  std::vector<Uint8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&png](const char* type, const std::vector<Uint8>& data) {
    Put32(&png, static_cast<std::uint32_t>(data.size()));
    std::vector<Uint8> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(&png, Crc32(body));
  };
  std::vector<Uint8> header;
  Put32(&header, static_cast<std::uint32_t>(width));
  Put32(&header, 1);
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  chunk("IHDR", header);
  if (!palette.empty()) chunk("PLTE", palette);
  if (!transparency.empty()) chunk("tRNS", transparency);
  std::vector<Uint8> row = {0};  // filter: none
  row.insert(row.end(), samples.begin(), samples.end());
  auto size = static_cast<std::uint16_t>(row.size());
  std::vector<Uint8> zlib = {0x78, 0x01, 0x01, static_cast<Uint8>(size), static_cast<Uint8>(size >> 8),
                             static_cast<Uint8>(~size), static_cast<Uint8>(~size >> 8)};
  zlib.insert(zlib.end(), row.begin(), row.end());
  std::uint32_t a = 1, b = 0;
  for (Uint8 byte : row) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32(&zlib, b << 16 | a);
  chunk("IDAT", zlib);
  chunk("IEND", {});
  return png;
}

// Every way a PNG says it has transparency of its own keeps its black pixels; one that says
// nothing of it, or whose tRNS makes no palette entry less than opaque, has them skipped.
TEST_F(SdlBackend, PngsWithTransparencyOfAnyKindKeepTheirBlackAndTheirTransparentPixelsShowThrough) {
  struct Kind {
    const char* what;
    Uint8 colourType;
    std::vector<Uint8> samples;  // three pixels: black, the one that may be transparent, a colour
    std::vector<Uint8> palette, transparency;
    unsigned colours[3];
    bool transparent;  // the file carries transparency: black stays, the middle pixel is clear
  };
  const unsigned black = Pack(0, 0, 0), dark = Pack(10, 20, 30), red = Pack(200, 0, 0);
  const Kind kinds[] = {
      {"RGB with a tRNS colour key", 2, {0, 0, 0, 10, 20, 30, 200, 0, 0}, {}, {0, 10, 0, 20, 0, 30},
       {black, dark, red}, true},
      {"RGB without tRNS", 2, {0, 0, 0, 10, 20, 30, 200, 0, 0}, {}, {}, {black, dark, red}, false},
      {"grey with a tRNS colour key", 0, {0, 77, 200}, {}, {0, 77},
       {black, Pack(77, 77, 77), Pack(200, 200, 200)}, true},
      {"grey with alpha", 4, {0, 255, 77, 0, 200, 255}, {}, {},
       {black, Pack(77, 77, 77), Pack(200, 200, 200)}, true},
      {"palette with a transparent entry", 3, {0, 1, 2}, {0, 0, 0, 10, 20, 30, 200, 0, 0}, {255, 0},
       {black, dark, red}, true},
      {"palette whose tRNS leaves every entry opaque", 3, {0, 1, 2}, {0, 0, 0, 10, 20, 30, 200, 0, 0},
       {255, 255, 255}, {black, dark, red}, false},
      {"palette without tRNS", 3, {0, 1, 2}, {0, 0, 0, 10, 20, 30, 200, 0, 0}, {}, {black, dark, red},
       false},
  };
  int grey = Png(kWidth, kHeight, [](int, int) { return SDL_Color{100, 100, 100, 255}; }, false);
  DrawImage(0, 0, grey);
  for (size_t i = 0; i < std::size(kinds); ++i) {
    int image = PngBytes(OneRowPng(3, kinds[i].colourType, kinds[i].samples, kinds[i].palette,
                                   kinds[i].transparency));
    DrawImage(300, 200 + 2 * static_cast<int>(i), image);
  }
  std::vector<unsigned> pixels = Read();
  for (size_t i = 0; i < std::size(kinds); ++i) {
    const Kind& kind = kinds[i];
    SCOPED_TRACE(kind.what);
    const unsigned* row = pixels.data() + (200 + 2 * i) * kWidth + 300;
    EXPECT_EQ(row[0], kind.transparent ? black : Pack(100, 100, 100)) << "the black pixel";
    EXPECT_EQ(row[1], kind.transparent ? Pack(100, 100, 100) : kind.colours[1]) << "the middle pixel";
    EXPECT_EQ(row[2], kind.colours[2]) << "the coloured pixel";
  }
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

TEST_F(SdlBackend, TextsAreSolidStartAtTheirPointAndGrowWithACreatedFont) {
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
    ASSERT_EQ(DrawStringWithFont(100, 100, "GAMEOVER", MakeColour(255, 255, 255), font), 0);
    Glyphs g = FindGlyphs(Read(), Pack(255, 255, 255));
    heights[font == big] = g.maxY - g.minY + 1;
  }
  EXPECT_GT(heights[0], 8);
  EXPECT_GT(heights[1], 2 * heights[0]);
}

std::vector<std::string> LogLinesWith(const std::string& part) {
  std::ifstream log(workFolder / "Log.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The texts are drawn from the machine's IPAGothic, the face the browser's is cut from, and as
// the browser draws them: the default font's weight 600 is the regular font with every stroke
// widened by a tenth of its 16 px, one pixel, to the right.
TEST_F(SdlBackend, TheDefaultFontIsTheMachinesIpaGothicWithEveryStrokeOnePixelWider) {
  EXPECT_EQ(LogLinesWith("/ipag.ttf (index 0)").size(), 1u) << "the face is not the machine's ipag.ttf";
  int regular = CreateFontToHandle(nullptr, 16, 3);
  ASSERT_GE(regular, 0);
  std::vector<unsigned> drawn[2];
  for (int font : {regular, -1}) {
    ClearScreen();
    ASSERT_EQ(DrawStringWithFont(100, 100, "GAMEOVER 評価:E かわうそ", MakeColour(255, 255, 255), font), 0);
    drawn[font == -1] = Read();
  }
  const unsigned white = Pack(255, 255, 255);
  int thin = 0, wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 1; x < kWidth; ++x) {
      int i = y * kWidth + x;
      bool expected = drawn[0][i] == white || drawn[0][i - 1] == white;
      thin += drawn[0][i] == white;
      wrong += (drawn[1][i] == white) != expected;
    }
  }
  EXPECT_GT(thin, 200);
  EXPECT_EQ(wrong, 0);
}

TEST_F(SdlBackend, ACharacterTheFaceLacksIsLoggedOnceHoweverManyTextsHoldIt) {
  for (const char* text : {"A\U0001F600", "B\U0001F600\U0001F600", "A\U0001F600", "C"}) {
    EXPECT_EQ(DrawText(10, 10, MakeColour(255, 255, 255), "%s", text), 0);
  }
  EXPECT_EQ(LogLinesWith("U+1F600").size(), 1u);
  EXPECT_GT(FindGlyphs(Read(), Pack(255, 255, 255)).count, 30) << "the texts around it are not drawn";
}

// What PresentFrame does, with the renderer's picture read before it is presented (after, an
// OpenGL one's is gone): the window's width x height pixels as 0xFFRRGGBB.
std::vector<unsigned> ShowFrameAndReadWindow(int width, int height) {
  std::vector<unsigned> shown(static_cast<size_t>(width) * height, 0);
  const Rect* changed = nullptr;
  int changedCount = 0;
  const Surface* finished = FinishFrame(&changed, &changedCount);
  EXPECT_NE(finished, nullptr);
  if (finished == nullptr) return shown;
  CopyFrameToRenderer(*finished, changed, changedCount);
  EXPECT_EQ(SDL_RenderReadPixels(MainRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(),
                                 width * 4),
            0)
      << SDL_GetError();
  SDL_RenderPresent(MainRenderer());
  for (unsigned& pixel : shown) pixel |= 0xFF000000u;
  return shown;
}

// The core draws into a buffer of its own and the parts that changed are copied into the texture
// the window shows, on SDL's software renderer (SDL's dummy video driver) and on OpenGL
// (SDL_RENDER_DRIVER=opengl under Xvfb), which keeps its texture elsewhere.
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
    std::vector<unsigned> shown = ShowFrameAndReadWindow(kWidth, kHeight);
    std::vector<unsigned> drawn = Read();
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != drawn[i];
    EXPECT_EQ(differing, 0);
  }
}

// Larger, the window shows the frame in the largest 4:3 rectangle, black bars beside it: the
// software renderer scales it on the CPU and copies only what changed, an OpenGL one scales all
// of it on the GPU; both in whole squares first and smoothly the rest of the way, so that the
// picture is the CPU's scale of the frame. The pointer maps back onto the playfield there.
TEST_F(SdlBackend, TheWindowShowsEachFrameScaledIntoThePlayfieldsPlaceAtAnySize) {
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(MainRenderer(), &info), 0);
  bool gpu = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  // Every pixel unlike its neighbours: smoothing that reached past the seams would show.
  int backdrop = Png(kWidth, kHeight, [](int x, int y) {
    unsigned h = static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u;
    h ^= h >> 15;
    return SDL_Color{static_cast<Uint8>(h), static_cast<Uint8>(h >> 8), static_cast<Uint8>(h >> 16), 255};
  }, false);
  int sprite = Png(24, 16, [](int x, int y) {
    return SDL_Color{255, static_cast<Uint8>(10 * x), static_cast<Uint8>(15 * y), 255};
  }, true);
  struct Size {
    int width, height;
    int x, y, w, h;   // where the playfield goes
    bool sharp;       // a whole-number scale: every pixel an exact square, on the GPU too
  };
  const Size sizes[] = {
      {640, 480, 0, 0, 640, 480, true},  // as the window opens
      {1280, 960, 0, 0, 1280, 960, true},
      {1920, 1080, 240, 0, 1440, 1080, false},  // bars left and right
      {1024, 900, 0, 66, 1024, 768, false},     // above and below, under 2 x
      {640, 480, 0, 0, 640, 480, true},
  };
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    SDL_SetWindowSize(MainWindow(), size.width, size.height);
    int outputWidth = 0, outputHeight = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(MainRenderer(), &outputWidth, &outputHeight), 0);
    ASSERT_EQ(outputWidth, size.width);
    ASSERT_EQ(outputHeight, size.height);
    // A whole frame at the new size, then one where only the sprite moved.
    std::vector<unsigned> shown;
    for (int frame = 0; frame < 2; ++frame) {
      ClearScreen();
      DrawImage(0, 0, backdrop);
      DrawImage(100 + 37 * frame, 200, sprite);
      shown = ShowFrameAndReadWindow(size.width, size.height);
    }
    std::vector<unsigned> drawn = Read();
    FrameScale scale;
    ASSERT_TRUE(PrepareFrameScale(&scale, kWidth, kHeight, size.w, size.h));
    std::vector<std::uint32_t> expected(static_cast<size_t>(size.w) * size.h);
    Surface frame = {drawn.data(), kWidth, kHeight, kWidth};
    ScaleFrame(&scale, frame, {0, 0, size.w, size.h}, {expected.data(), size.w, size.h, size.w});
    int bars = 0, wrong = 0, worst = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        unsigned pixel = shown[static_cast<size_t>(y) * size.width + x];
        int px = x - size.x, py = y - size.y;
        if (px < 0 || py < 0 || px >= size.w || py >= size.h) {
          bars += pixel != 0xFF000000u;
          continue;
        }
        unsigned want = expected[static_cast<size_t>(py) * size.w + px];
        int distance = 0;
        for (int shift : {0, 8, 16}) {
          distance = std::max(distance, std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                                 static_cast<int>((want >> shift) & 0xFF)));
        }
        worst = std::max(worst, distance);
        wrong += distance > 0;
      }
    }
    EXPECT_EQ(bars, 0) << "pixels of the bars that are not black";
    if (gpu && !size.sharp) {
      // The GPU's blend of the seams rounds in its own way.
      EXPECT_LE(worst, 3);
    } else {
      EXPECT_EQ(wrong, 0);
    }
    struct Point {
      int windowX, windowY, x, y;
    };
    const Point points[] = {
        {size.x, size.y, 0, 0},
        {size.x + size.w - 1, size.y + size.h - 1, kWidth - 1, kHeight - 1},
        {size.x + size.w / 2, size.y + size.h / 2, kWidth / 2, kHeight / 2},
        {size.width - 1, 0, kWidth - 1, 0},  // over a bar or the corner: the nearest edge
        {0, size.height - 1, 0, kHeight - 1},
    };
    for (const Point& p : points) {
      int x = -1, y = -1;
      WindowPointToPlayfield(p.windowX, p.windowY, &x, &y);
      EXPECT_EQ(x, p.x) << "window (" << p.windowX << ", " << p.windowY << ")";
      EXPECT_EQ(y, p.y) << "window (" << p.windowX << ", " << p.windowY << ")";
    }
  }
}

}  // namespace
