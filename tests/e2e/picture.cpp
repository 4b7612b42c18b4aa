// picture.cpp -- PNG reading and writing through SDL2_image, and the region measures
#include "picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace e2e {

// Holds pixels as three bytes each, row after row without padding, and moves them to and from SDL
// surfaces, whose rows may be padded. Reads outside a picture give black and writes there are
// dropped, so the measures below can walk an area that sticks out without clipping it. They
// compare pixels by their largest channel difference, and ScaledDown brings a window capture to
// the size of the reference pictures first.
Picture::Picture(int width, int height)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height * 3, 0) {}

Rgb Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // In a picture 640 wide, (2, 1) starts at byte (640 + 2) * 3 = 1926. The vector does not check
  // its index, hence the test above.
  const std::uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

void Picture::Set(int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

Picture LoadPngOverBlack(const std::string& path, std::string* error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    if (error != nullptr) *error = IMG_GetError();
    return {};
  }
  // Gives the bytes in the order r, g, b, a whatever the file's own format; a picture without
  // alpha comes out opaque.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    if (error != nullptr) *error = SDL_GetError();
    return {};
  }
  Picture picture(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are `pitch` bytes apart, which can be more than 4 * w.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      // Adding 127 rounds to the nearest value: 200 at alpha 127 gives 25527 / 255 = 100, where
      // plain division would give 99. Alpha 255 leaves the colour as it is.
      auto over = [&](std::uint8_t c) { return static_cast<std::uint8_t>((c * p[3] + 127) / 255); };
      picture.Set(x, y, {over(p[0]), over(p[1]), over(p[2])});
    }
  }
  SDL_FreeSurface(rgba);
  return picture;
}

bool SavePng(const Picture& picture, const std::string& path) {
  if (picture.empty()) return false;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 24, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return false;
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < picture.width(); ++x) {
      Rgb c = picture.At(x, y);
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
  }
  // IMG_SavePNG returns 0 on success.
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

int ChannelDistance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

double MatchShare(const Picture& shot, const Picture& reference, Rect area, int tolerance) {
  // Keeps the division below from dividing by zero; an empty area counts as no match.
  if (area.w <= 0 || area.h <= 0) return 0.0;
  int matching = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      if (ChannelDistance(shot.At(x, y), reference.At(x, y)) <= tolerance) ++matching;
    }
  }
  return static_cast<double>(matching) / (static_cast<double>(area.w) * area.h);
}

Picture ScaledDown(const Picture& shot, Rect viewport, int width, int height) {
  Picture down(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Must stay the same formula as in GameSession::PointAt. At 2 x, with the viewport at 0,
      // playfield columns 0, 1, 2 read window columns 1, 3, 5.
      int windowX = viewport.x + (2 * x + 1) * viewport.w / (2 * width);
      int windowY = viewport.y + (2 * y + 1) * viewport.h / (2 * height);
      down.Set(x, y, shot.At(windowX, windowY));
    }
  }
  return down;
}

int LitBarPixels(const Picture& shot, Rect viewport) {
  int lit = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      bool inside = x >= viewport.x && x < viewport.x + viewport.w && y >= viewport.y &&
                    y < viewport.y + viewport.h;
      Rgb c = shot.At(x, y);
      // No tolerance here: a single channel at 1 already counts as lit.
      lit += !inside && (c.r != 0 || c.g != 0 || c.b != 0);
    }
  }
  return lit;
}

int CountChanged(const Picture& a, const Picture& b, Rect area, int threshold) {
  int count = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      // Strictly more than the threshold: at 16, a difference of 16 is unchanged and 17 is
      // changed. MatchShare counts the other side, with <=.
      if (ChannelDistance(a.At(x, y), b.At(x, y)) > threshold) ++count;
    }
  }
  return count;
}

}  // namespace e2e
