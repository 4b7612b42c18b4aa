// scale_frame.cpp -- the frame scaled to its viewport on the CPU: nearest to whole squares, bilinear between them, only where it changed
#include "platform/common/scale_frame.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int kWholeWeight = 256;  // a blend weight that takes all of the second pixel

long long FloorDivide(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The last source pixel target pixel i reads.
int LastRead(const ScaleAxis& axis, int i) { return axis.weight[i] != 0 ? axis.to[i] : axis.from[i]; }

// A target pixel's centre lies in the picture of k x k squares at u = (2i + 1) k S / 2V - 1/2 of
// that picture's pixels: it reads the square pixel floor(u) and blends in the next by u's
// fraction, which only matters where the two belong to different source pixels. The mapping is
// centred, so a mirrored source scales to the mirrored picture. Both ends of what a target pixel
// reads rise with it, which is what makes the reaching tables a single pass each.
//
// k is the largest whole number that fits, but at least 2 for a window larger than the frame:
// between 1 and 2 the frame is doubled and brought down smoothly, which keeps more of its edges
// than bilinear scaling from the frame itself. At exactly 1 this reads every pixel as it is.
void PrepareAxis(ScaleAxis* axis, int source, int target) {
  long long whole = target >= source ? std::max(2, target / source) : 1;  // k
  long long span = 2LL * target;
  axis->from.resize(static_cast<size_t>(target));
  axis->to.resize(static_cast<size_t>(target));
  axis->weight.resize(static_cast<size_t>(target));
  for (int i = 0; i < target; ++i) {
    long long position = (2LL * i + 1) * whole * source - target;  // u times span
    long long square = FloorDivide(position, span);
    long long fraction = position - square * span;
    int from = static_cast<int>(std::clamp<long long>(FloorDivide(square, whole), 0, source - 1));
    int to = static_cast<int>(std::clamp<long long>(FloorDivide(square + 1, whole), 0, source - 1));
    int weight = from == to ? 0 : static_cast<int>((fraction * kWholeWeight + span / 2) / span);
    if (weight == kWholeWeight) {
      from = to;
      weight = 0;
    }
    axis->from[i] = from;
    axis->to[i] = to;
    axis->weight[i] = weight;
  }
  axis->firstReaching.resize(static_cast<size_t>(source) + 1);
  axis->endBefore.resize(static_cast<size_t>(source) + 1);
  int first = 0;
  int end = 0;
  for (int s = 0; s <= source; ++s) {
    while (first < target && LastRead(*axis, first) < s) ++first;
    while (end < target && axis->from[end] < s) ++end;
    axis->firstReaching[s] = first;
    axis->endBefore[s] = end;
  }
}

inline std::uint32_t Blend(std::uint32_t p, std::uint32_t q, int weight) {
  std::uint32_t keep = static_cast<std::uint32_t>(kWholeWeight - weight);
  std::uint32_t w = static_cast<std::uint32_t>(weight);
  std::uint32_t redBlue = (((p & 0xFF00FFu) * keep + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  std::uint32_t green = (((p & 0xFF00u) * keep + (q & 0xFF00u) * w) >> 8) & 0xFF00u;
  return 0xFF000000u | redBlue | green;
}

// Target pixels x0 <= x < x1 of one row, scaled across from one source row.
void ScaleAcross(const ScaleAxis& columns, const std::uint32_t* source, std::uint32_t* out, int x0,
                 int x1) {
  const int* from = columns.from.data();
  const int* to = columns.to.data();
  const int* weight = columns.weight.data();
  for (int x = x0; x < x1; ++x) {
    out[x] = weight[x] == 0 ? source[from[x]] : Blend(source[from[x]], source[to[x]], weight[x]);
  }
}

}  // namespace

bool PrepareFrameScale(FrameScale* scale, int sourceWidth, int sourceHeight, int width, int height) {
  *scale = FrameScale();
  if (sourceWidth <= 0 || sourceHeight <= 0 || width <= 0 || height <= 0) return false;
  try {
    PrepareAxis(&scale->columns, sourceWidth, width);
    PrepareAxis(&scale->rows, sourceHeight, height);
    scale->upper.resize(static_cast<size_t>(width));
    scale->lower.resize(static_cast<size_t>(width));
    scale->pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  } catch (const std::bad_alloc&) {
    *scale = FrameScale();
    return false;
  }
  scale->sourceWidth = sourceWidth;
  scale->sourceHeight = sourceHeight;
  scale->width = width;
  scale->height = height;
  return true;
}

Surface ScaledPicture(FrameScale* scale) {
  return {scale->pixels.data(), scale->width, scale->height, scale->width};
}

Rect ScaledArea(const FrameScale& scale, const Rect& changed) {
  Rect r = Intersection(changed, {0, 0, scale.sourceWidth, scale.sourceHeight});
  if (IsEmpty(r)) return {};
  return {scale.columns.firstReaching[r.x0], scale.rows.firstReaching[r.y0],
          scale.columns.endBefore[r.x1], scale.rows.endBefore[r.y1]};
}

void ScaleFrame(FrameScale* scale, const Surface& source, const Rect& area, const Surface& target) {
  if (source.width != scale->sourceWidth || source.height != scale->sourceHeight) return;
  Rect r = Intersection(area, {0, 0, scale->width, scale->height});
  if (IsEmpty(r)) return;
  const ScaleAxis& rows = scale->rows;
  size_t rowBytes = static_cast<size_t>(r.x1 - r.x0) * sizeof(std::uint32_t);
  for (int y = r.y0; y < r.y1; ++y) {
    std::uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
    // A row that reads what the one above it read is that row again (most of them, at k >= 2).
    if (y > r.y0 && rows.from[y] == rows.from[y - 1] && rows.to[y] == rows.to[y - 1] &&
        rows.weight[y] == rows.weight[y - 1]) {
      std::memcpy(out + r.x0, out - target.pitch + r.x0, rowBytes);
      continue;
    }
    const std::uint32_t* top = source.pixels + static_cast<size_t>(rows.from[y]) * source.pitch;
    int weight = rows.weight[y];
    if (weight == 0) {
      ScaleAcross(scale->columns, top, out, r.x0, r.x1);
      continue;
    }
    const std::uint32_t* bottom = source.pixels + static_cast<size_t>(rows.to[y]) * source.pitch;
    std::uint32_t* upper = scale->upper.data();
    std::uint32_t* lower = scale->lower.data();
    ScaleAcross(scale->columns, top, upper, r.x0, r.x1);
    ScaleAcross(scale->columns, bottom, lower, r.x0, r.x1);
    for (int x = r.x0; x < r.x1; ++x) out[x] = Blend(upper[x], lower[x], weight);
  }
}
