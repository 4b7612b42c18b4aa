// test_frames.cpp -- frames composed only where they changed give every pixel of frames composed whole, and say where they changed
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "memory_backend.h"
#include "platform/graphics.h"
#include "platform/soft/core.h"
#include "platform/soft/read_back.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 72;

int Load(const std::string& path, int w, int h, std::uint32_t (*pixel)(int x, int y)) {
  std::vector<std::uint32_t> argb;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) argb.push_back(pixel(x, y));
  }
  memory_backend::AddPicture(path, w, h, std::move(argb), true);
  return LoadImage(path.c_str());
}

std::uint32_t Backdrop(int x, int y) { return 0xFF000000u | (x / 3) << 16 | (y / 2) << 8 | 90; }
std::uint32_t Sprite(int x, int y) {
  std::uint32_t alpha = x < y / 2 || (x == 7 && y == 5) ? 0 : x % 4 ? 255 : 120;
  return alpha << 24 | (10 * x) << 16 | (15 * y) << 8 | 200;
}
std::uint32_t OtherSprite(int x, int y) { return 0xFF000000u | (255 - 10 * x) << 16 | (9 * y) << 8; }
std::uint32_t Block(int x, int y) { return 0xFF000000u | 0xE0C000u | (x ^ y); }
std::uint32_t Puff(int x, int y) {
  double d = std::hypot(x - 19.5, y - 19.5) / 20.0;
  std::uint32_t alpha = d >= 1.0 ? 0 : static_cast<std::uint32_t>(200 * (1.0 - d));
  return alpha << 24 | 0xF0F0FFu;
}

struct Pictures {
  int backdrop, sprite, block, puff, panel;
};

// Frame f of a game-like run: a backdrop, puffs drifting a pixel a frame and fading, a turned
// barrel following the pointer, dots along its line, sprites appearing, vanishing and changing
// blend and colour, a stretched panel, texts that change, move and go; now and then a frame
// without the backdrop, a frame with a shifted order, a frame like the one before, a picture
// drawn and released within its frame, more texts than the cache holds, and more draws than a
// frame of the game makes, past the room the lists take at the start.
void DrawFrame(int f, const Pictures& p) {
  SetBlend(kBlendNone, 255);
  SetDrawColour(255, 255, 255);
  bool sameAsBefore = f == 31 || f == 32;
  int t = sameAsBefore ? 30 : f;
  if (t % 17 != 5) DrawImage(0, 0, p.backdrop);
  if (t % 23 == 7) DrawImage(40, 40, p.block);  // a draw put in before the rest: the lists shift
  for (int puff = 0; puff < 3; ++puff) {
    SetBlend(kBlendAdd, 200 - (t / 10) * 7 - puff * 30);
    double scaleX = puff == 2 ? 1.5 : 1.1;  // two puffs of one width fading apart
    DrawImageRotated2(600 - t - 150 * puff, 60 + 40 * puff, 20, 20, scaleX, 1.0, 0.0, p.puff);
  }
  SetBlend(kBlendAlpha, 255);
  double angle = -0.2 - 0.04 * (t % 25);
  for (int dot = 0; dot < 5; ++dot) {
    SetBlend(kBlendAlpha, 100);
    DrawImageRotated(130 + static_cast<int>(32 * dot * std::cos(angle)),
                     385 + static_cast<int>(32 * dot * std::sin(angle)), 0, 0, 1.0, angle, p.block);
  }
  SetBlend(kBlendAlpha, 255);
  DrawImageRotated(100, 385, -10, 8, 1.0, angle, p.sprite);
  if (t % 4 != 3) DrawImage(50 + (t % 9 == 0 ? 2 : 0), 335, p.block);
  if (t > 10 && t < 40) {
    SetBlend(t % 2 ? kBlendAlpha : kBlendNone, 60 + 5 * t);
    SetDrawColour(255, 128 + t, 255 - 3 * t);
    DrawImageRotated(300 + 3 * t, 200 - 2 * t, 12, 8, 1.0 + 0.05 * t, 0.0, p.sprite);  // the growing ring
    SetDrawColour(255, 255, 255);
  }
  if (t >= 45) DrawImage(620 - 2 * (t - 45), 470 - (t - 45), p.sprite);  // over the right and bottom edges
  SetBlend(kBlendAdd, 200);
  DrawImageRotated(5, 5, 0, 0, 1.3, 0.0, p.panel);
  SetBlend(kBlendAlpha, 255);
  int textColour = MakeColour(64, 64, 64);
  DrawText(10, 10, textColour, "SCORE:%d", t / 6);
  DrawText(10, 35, textColour, "    x %d", 3 - t / 30);
  if (t % 20 < 14) DrawText(400, 20 + (t % 3), MakeColour(255, 0, t % 2 ? 255 : 0), "HELP %d", t % 5);
  if (f == 50) {
    // The title's frame: drawn, then released while the frame is still being drawn.
    int title = Load("picture/title.png", 200, 100, OtherSprite);
    DrawImage(220, 190, title);
    ReleaseImage(title);
    DrawText(300, 250, textColour, "Click to Start !");
  }
  if (f == 60) {
    for (int i = 0; i < 140; ++i) DrawText(5 * i % 600, 300 + i % 50, textColour, "T%d", i);
  }
  if (f == 66) {
    SetBlend(kBlendAdd, 90);
    for (int i = 0; i < 2100; ++i) DrawImageRotated(i % 640, 100 + i % 300, 0, 0, 0.3, 0.1 * i, p.puff);
  }
}

void CopyRects(const Surface& from, const Rect* rects, int count, std::vector<std::uint32_t>* to) {
  for (int i = 0; i < count; ++i) {
    for (int y = rects[i].y0; y < rects[i].y1; ++y) {
      for (int x = rects[i].x0; x < rects[i].x1; ++x) {
        (*to)[y * kWidth + x] = from.pixels[y * from.pitch + x];
      }
    }
  }
}

std::string Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int count = 0;
  std::string first;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    if (a[i] == b[i]) continue;
    if (++count <= 4) first += " (" + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ")";
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, first at" + first;
}

// Each frame is drawn twice: composed where it differs from the frame before, as the game's
// frames are, then composed whole. A backend's copy of the screen that takes only the rectangles
// said to have changed must end up showing the frame too.
TEST(Frames, ComposedWhereTheyChangedTheyGiveThePixelsOfFramesComposedWhole) {
  Pictures p;
  p.backdrop = Load("picture/backdrop.png", kWidth, kHeight, Backdrop);
  p.sprite = Load("picture/sprite.png", 24, 16, Sprite);
  p.block = Load("picture/block.png", 16, 16, Block);
  p.puff = Load("picture/puff.png", 40, 40, Puff);
  p.panel = Load("picture/panel.png", 30, 20, Sprite);
  std::vector<std::uint32_t> shown(kWidth * kHeight, 0);  // what a backend would show
  std::vector<std::uint32_t> inPart(kWidth * kHeight, 0);
  std::vector<std::uint32_t> whole(kWidth * kHeight, 0);
  const Rect* changed = nullptr;
  int changedCount = 0;
  long long changedArea = 0;
  // Whatever the tests before left in the buffer, the copy starts out showing it.
  ClearScreen();
  RedrawWholeFrame();
  CopyRects(*FinishFrame(&changed, &changedCount), changed, changedCount, &shown);
  for (int f = 0; f < kFrames; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    if (f == 20) {
      // The sprite's slot takes other pixels under a new handle.
      ReleaseImage(p.sprite);
      p.sprite = Load("picture/other.png", 24, 16, OtherSprite);
    }
    if (f == 56) {
      // A frame begun and never finished leaves the screen as it was.
      ClearScreen();
      DrawImage(0, 0, p.backdrop);
      DrawImage(300, 300, p.block);
    }
    ClearScreen();
    DrawFrame(f, p);
    if (f == 40) {
      // Looked at before the frame is done; more is drawn after.
      ASSERT_TRUE(ReadBackBuffer(inPart.data()));
      DrawText(500, 400, MakeColour(255, 255, 255), "LATE");
    }
    const Surface* frame = FinishFrame(&changed, &changedCount);
    ASSERT_NE(frame, nullptr);
    CopyRects(*frame, changed, changedCount, &shown);
    for (int i = 0; i < changedCount; ++i) changedArea += Area(changed[i]);
    ASSERT_TRUE(ReadBackBuffer(inPart.data()));

    ClearScreen();
    RedrawWholeFrame();
    DrawFrame(f, p);
    if (f == 40) DrawText(500, 400, MakeColour(255, 255, 255), "LATE");
    frame = FinishFrame(&changed, &changedCount);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(ReadBackBuffer(whole.data()));

    EXPECT_EQ(Differences(inPart, whole), "") << "composed in part against composed whole";
    EXPECT_EQ(Differences(shown, whole), "") << "the backend's copy of the changed rectangles";
    CopyRects(*frame, changed, changedCount, &shown);
  }
  // Most of each frame was left as it was.
  EXPECT_LT(changedArea, kFrames * kWidth * kHeight / 2);
  for (int image : {p.backdrop, p.sprite, p.block, p.puff, p.panel}) ReleaseImage(image);
}

}  // namespace
