// picture.h -- RGB screenshots and reference pictures, and the region measures the screen checks use
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

// A rectangle of the 640 x 480 frame: left, top, width, height.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height);  // all black

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Outside the picture everything is black, as the game's cleared frame is.
  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb colour);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> rgb_;
};

// A PNG as the game shows it on its frame cleared to black: blended by its own alpha over black.
// Empty, with the reason in *error, when the file cannot be read.
Picture LoadPngOverBlack(const std::string& path, std::string* error);
bool SavePng(const Picture& picture, const std::string& path);

int ChannelDistance(Rgb a, Rgb b);  // the largest of the three channel differences

// Share (0..1) of the pixels of `area` where `shot` lies within `tolerance` of `reference`.
double MatchShare(const Picture& shot, const Picture& reference, Rect area, int tolerance);
// Pixels of `area` that differ by more than `threshold` between the two pictures.
int CountChanged(const Picture& a, const Picture& b, Rect area, int threshold);

// A window's picture of the playfield shown in `viewport` (the window's pixels it fills, at any
// scale), brought back to the playfield's size by taking the middle of each playfield pixel's
// place: at 2 x and more that middle shows the pixel's own colour, however the seams are blended.
Picture ScaledDown(const Picture& shot, Rect viewport, int width, int height);
// Pixels of `shot` outside `viewport` that are not black: the bars beside the playfield.
int LitBarPixels(const Picture& shot, Rect viewport);

// Pixels of `area` in `shot` that satisfy `colour` and stand out from `under` (what the spot
// shows without the thing looked for) by more than `threshold`.
template <typename ColourTest>
int CountStandingOut(const Picture& shot, const Picture& under, Rect area, int threshold,
                     ColourTest colour) {
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      Rgb pixel = shot.At(x, y);
      if (colour(pixel) && ChannelDistance(pixel, under.At(x, y)) > threshold) ++count;
    }
  }
  return count;
}

}  // namespace e2e
