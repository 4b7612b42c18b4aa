// scaler.cpp -- the sharp blend of a playfield scaled by a fraction, a row of window pixels at a time
#include "platform/win32/scaler.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int kWeightOne = 256;

// For each of `to` window pixels along an axis of `from` source pixels.
void AxisTable(int from, int to, std::vector<int>* first, std::vector<int>* weight) {
  double scale = static_cast<double>(to) / from;
  for (int d = 0; d < to; ++d) {
    double u = (d + 0.5) / scale - 0.5;  // the window pixel's centre, in source pixels
    double i = std::floor(u);
    // Within a source pixel the weight stays 0 until the last window pixel before the next one.
    double f = std::clamp((u - i - 0.5) * scale + 0.5, 0.0, 1.0);
    // Before the first source pixel's centre and past the last one's, that pixel alone.
    bool inside = i >= 0 && i < from - 1;
    (*first)[d] = inside ? static_cast<int>(i) : i < 0 ? 0 : from - 1;
    (*weight)[d] = inside ? static_cast<int>(std::lround(f * kWeightOne)) : 0;
  }
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t keep = kWeightOne - w;
  std::uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  std::uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
  return 0xFF000000u | redBlue | green;
}

// The window pixels along an axis whose mix reads any of the source pixels a <= s < b.
void Reach(int a, int b, int from, int to, int* d0, int* d1) {
  *d0 = std::max(0, static_cast<int>(static_cast<long long>(a - 1) * to / from));
  *d1 = std::min(to, static_cast<int>((static_cast<long long>(b + 1) * to + from - 1) / from));
}

}  // namespace

bool ResizeScaler(Scaler* scaler, int sourceWidth, int sourceHeight, int width, int height) {
  try {
    scaler->pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
    scaler->column.resize(width);
    scaler->columnWeight.resize(width);
    scaler->row.resize(height);
    scaler->rowWeight.resize(height);
  } catch (const std::bad_alloc&) {
    *scaler = Scaler();
    return false;
  }
  scaler->width = width;
  scaler->height = height;
  AxisTable(sourceWidth, width, &scaler->column, &scaler->columnWeight);
  AxisTable(sourceHeight, height, &scaler->row, &scaler->rowWeight);
  return true;
}

Rect ScaleChanged(Scaler* scaler, const Surface& frame, const Rect& changed) {
  Rect out;
  if (scaler->width <= 0 || scaler->height <= 0 || IsEmpty(changed)) return out;
  Reach(changed.x0, changed.x1, frame.width, scaler->width, &out.x0, &out.x1);
  Reach(changed.y0, changed.y1, frame.height, scaler->height, &out.y0, &out.y1);
  for (int y = out.y0; y < out.y1; ++y) {
    int sy = scaler->row[y];
    std::uint32_t wy = static_cast<std::uint32_t>(scaler->rowWeight[y]);
    const std::uint32_t* top = frame.pixels + static_cast<size_t>(sy) * frame.pitch;
    const std::uint32_t* bottom = wy != 0 ? top + frame.pitch : top;
    std::uint32_t* to = scaler->pixels.data() + static_cast<size_t>(y) * scaler->width;
    for (int x = out.x0; x < out.x1; ++x) {
      int sx = scaler->column[x];
      std::uint32_t wx = static_cast<std::uint32_t>(scaler->columnWeight[x]);
      int next = wx != 0 ? sx + 1 : sx;
      std::uint32_t upper = Mix(top[sx], top[next], wx);
      to[x] = wy != 0 ? Mix(upper, Mix(bottom[sx], bottom[next], wx), wy) : upper;
    }
  }
  return out;
}
