// raster.cpp -- placing a picture, choosing how it blends, and the row loops that sample and blend it
#include "platform/soft/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "platform/graphics.h"
#include "platform/soft/spans.h"

namespace {

// Two hints that change no pixel: memory asked for before it is read, and pointers promised not
// to overlap, which lets Gather store four pixels at once. GCC and Clang (and so MinGW and
// Emscripten) take them; any other compiler (MSVC) builds the same code without them.
#if defined(__GNUC__) || defined(__clang__)
void Prefetch(const char* address) { __builtin_prefetch(address); }
#define PUNYURA_RESTRICT __restrict
#else
void Prefetch(const char*) {}
#define PUNYURA_RESTRICT
#endif

// Calls draw(op) with the operation the state asks for; calls nothing when the draw cannot
// change a pixel.
template <typename Draw>
void WithOperation(const Picture& image, const DrawState& state, Draw draw) {
  if (state.mode == kBlendAdd) {
    AddOp add{AddFactor(state.blue, state.parameter), AddFactor(state.green, state.parameter),
              AddFactor(state.red, state.parameter)};
    if ((add.red | add.green | add.blue) != 0) draw(add);
    return;
  }
  int parameter = state.mode == kBlendAlpha ? state.parameter : 255;
  if (parameter == 0) return;
  bool tinted = state.red != 255 || state.green != 255 || state.blue != 255;
  if (!tinted) {
    if (image.opaque && parameter == 255) {
      draw(CopyOp{});
    } else {
      draw(OverOp{OpacityTable(parameter)});
    }
    return;
  }
  draw(TintedOverOp{OpacityTable(parameter), static_cast<unsigned>(state.red),
                    static_cast<unsigned>(state.green), static_cast<unsigned>(state.blue)});
}

template <typename Op>
const std::uint32_t* SourceFor(const Picture& image) {
  return Op::kSource == SourceKind::kPremultiplied ? image.premultiplied : image.argb;
}

// Between two frames the window system streams whole screens through the caches, so the rows
// a draw reads and writes come from memory. The processor follows a row from left to right by
// itself, but not the jump to the next row: the rows a few below are asked for ahead.
// Clang's builds do; GCC 12 at -O2 finds PrefetchSpan without effect and drops every call to
// it, so our GCC builds (Linux, the package, MinGW) have drawn without asking ahead.
constexpr int kRowsAhead = 4;

void PrefetchSpan(const std::uint32_t* p, int n) {
  const char* c = reinterpret_cast<const char*>(p);
  const char* end = reinterpret_cast<const char*>(p + n);
  for (; c < end; c += 64) Prefetch(c);
  Prefetch(end - 1);
}

// The picture unscaled with its top-left corner at (x, y); source is one of its sets of pixels.
template <typename Op>
void BlitRows(const Surface& surface, const Rect& clip, const Picture& image,
              const std::uint32_t* source, int x, int y, Op op) {
  long long right = static_cast<long long>(x) + image.width;
  long long bottom = static_cast<long long>(y) + image.height;
  int x0 = std::max(x, clip.x0);
  int x1 = static_cast<int>(std::min<long long>(right, clip.x1));
  int y0 = std::max(y, clip.y0);
  int y1 = static_cast<int>(std::min<long long>(bottom, clip.y1));
  if (x0 >= x1 || y0 >= y1) return;
  auto prefetch = [&](int row) {
    if (row >= y1) return;
    PrefetchSpan(surface.pixels + static_cast<size_t>(row) * surface.pitch + x0, x1 - x0);
    PrefetchSpan(source + static_cast<size_t>(row - y) * image.width + (x0 - x), x1 - x0);
  };
  for (int row = y0; row < y0 + kRowsAhead; ++row) prefetch(row);
  if constexpr (std::is_same_v<Op, CopyOp>) {
    // Only an opaque picture is copied: every row is whole.
    std::uint32_t* d = surface.pixels + static_cast<size_t>(y0) * surface.pitch + x0;
    const std::uint32_t* s = source + static_cast<size_t>(y0 - y) * image.width + (x0 - x);
    for (int row = y0; row < y1; ++row, d += surface.pitch, s += image.width) {
      prefetch(row + kRowsAhead);
      op.Span(d, s, x1 - x0);
    }
    return;
  }
  for (int row = y0; row < y1; ++row) {
    prefetch(row + kRowsAhead);
    const int* extent = image.rowExtents + 2 * (row - y);
    int from = std::max(x0, x + extent[0]);
    int to = std::min(x1, x + extent[1]);
    if (from >= to) continue;
    std::uint32_t* d = surface.pixels + static_cast<size_t>(row) * surface.pitch;
    const std::uint32_t* s = source + static_cast<size_t>(row - y) * image.width;
    op.Span(d + from, s + (from - x), to - from);
  }
}

// Narrows [*lo, *hi] to the k with 0 <= a + k * d <= limit.
bool Narrow(long long a, long long d, long long limit, long long* lo, long long* hi) {
  auto floorDiv = [](long long n, long long m) { return n >= 0 ? n / m : -((-n + m - 1) / m); };
  auto ceilDiv = [&floorDiv](long long n, long long m) { return -floorDiv(-n, m); };
  if (d == 0) return a >= 0 && a <= limit && *lo <= *hi;
  long long from = d > 0 ? ceilDiv(-a, d) : ceilDiv(a - limit, -d);
  long long to = d > 0 ? floorDiv(limit - a, d) : floorDiv(a, -d);
  *lo = std::max(*lo, from);
  *hi = std::min(*hi, to);
  return *lo <= *hi;
}

// Nearest-neighbour sampling in 16.16 fixed point, stepping along each row of the box from its
// left edge whatever the clip; each row's span inside the picture is solved beforehand, so the
// loops check no bounds. The samples of a row are gathered first and then blended as one span.
template <typename Op>
void MapTurnedRows(const Surface& surface, const Rect& clip, const Picture& image,
                   const Placement& m, std::uint32_t* out, Op op) {
  constexpr double kOne = 65536.0;
  long long du = std::llround(m.duX * kOne);
  long long dv = std::llround(m.dvX * kOne);
  long long uLimit = (static_cast<long long>(image.width) << 16) - 1;
  long long vLimit = (static_cast<long long>(image.height) << 16) - 1;
  const std::uint32_t* source = SourceFor<Op>(image);
  const long long width = image.width;  // a local: the stores to out could alias the picture's
  int y0 = std::max(m.box.y0, clip.y0);
  int y1 = std::min(m.box.y1, clip.y1);
  long long firstColumn = std::max(0, clip.x0 - m.box.x0);
  long long lastColumn = std::min(m.box.x1, clip.x1) - m.box.x0 - 1;
  for (int row = y0; row < y1; ++row) {
    double down = row - m.box.y0;
    long long u = std::llround((m.u0 + down * m.duY) * kOne);
    long long v = std::llround((m.v0 + down * m.dvY) * kOne);
    long long lo = firstColumn;
    long long hi = lastColumn;
    if (!Narrow(u, du, uLimit, &lo, &hi) || !Narrow(v, dv, vLimit, &lo, &hi)) continue;
    int count = static_cast<int>(hi - lo + 1);
    u += lo * du;
    v += lo * dv;
    for (int k = 0; k < count; ++k) {
      out[k] = source[(v >> 16) * width + (u >> 16)];
      u += du;
      v += dv;
    }
    op.Span(surface.pixels + static_cast<size_t>(row) * surface.pitch + m.box.x0 + lo, out, count);
  }
}

// out[k] = row[column[k]]: four at a time, the hottest loop of a stretched picture.
void Gather(const std::uint32_t* PUNYURA_RESTRICT row, const int* PUNYURA_RESTRICT column, int n,
            std::uint32_t* PUNYURA_RESTRICT out) {
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    out[k] = row[column[k]];
    out[k + 1] = row[column[k + 1]];
    out[k + 2] = row[column[k + 2]];
    out[k + 3] = row[column[k + 3]];
  }
  for (; k < n; ++k) out[k] = row[column[k]];
}

// The first of a stretch's whole pixels whose sample, at its centre, lies at or right of (or
// below) picture pixel a, for the step of one pixel through the picture in 16.16; at most limit.
int FirstSampleAtLeast(unsigned long long step, int a, int limit) {
  long long need = (static_cast<long long>(a) << 16) - static_cast<long long>(step / 2);
  long long s = static_cast<long long>(step);
  long long i = need <= 0 ? 0 : (need + s - 1) / s;
  return static_cast<int>(std::min<long long>(i, limit));
}

// An unturned picture stretched over a box of whole pixels, sampled at the centres of the
// box's pixels: every row samples the same columns, worked out once for the draw.
template <typename Op>
void StretchRows(const Surface& surface, const Rect& clip, const Picture& image,
                 const Placement& box, Scratch* scratch, Op op) {
  int boxX = box.x;
  int boxY = box.y;
  int boxW = box.width;
  int boxH = box.height;
  int i0 = std::max(0, clip.x0 - boxX);
  int i1 = static_cast<int>(std::min<long long>(boxW, static_cast<long long>(clip.x1) - boxX));
  int j0 = std::max(0, clip.y0 - boxY);
  int j1 = static_cast<int>(std::min<long long>(boxH, static_cast<long long>(clip.y1) - boxY));
  if (i0 >= i1 || j0 >= j1) return;
  unsigned long long stepX = (static_cast<unsigned long long>(image.width) << 16) / boxW;
  unsigned long long stepY = (static_cast<unsigned long long>(image.height) << 16) / boxH;
  int count = i1 - i0;
  int* column = scratch->columns.data();
  for (int i = i0; i < i1; ++i) column[i - i0] = static_cast<int>((stepX / 2 + i * stepX) >> 16);
  const std::uint32_t* source = SourceFor<Op>(image);
  std::uint32_t* out = scratch->row.data();
  for (int j = j0; j < j1; ++j) {
    int sourceRow = static_cast<int>((stepY / 2 + j * stepY) >> 16);
    // The columns rise from left to right: the row's visible part is one stretch of them.
    const int* extent = image.rowExtents + 2 * sourceRow;
    int from = std::max(FirstSampleAtLeast(stepX, extent[0], boxW) - i0, 0);
    int to = std::min(FirstSampleAtLeast(stepX, extent[1], boxW) - i0, count);
    if (from >= to) continue;
    std::uint32_t* d =
        surface.pixels + static_cast<size_t>(boxY + j) * surface.pitch + boxX + i0 + from;
    const std::uint32_t* s = source + static_cast<size_t>(sourceRow) * image.width;
    if constexpr (std::is_same_v<Op, AddOp>) {
      op.SpanOfColumns(d, s, column + from, to - from);
    } else {
      Gather(s, column + from, to - from, out);
      op.Span(d, out, to - from);
    }
  }
}

int ClampToInt(double value, int low, int high) {
  return value < low ? low : value > high ? high : static_cast<int>(value);
}

int ClampToInt(long long value, int low, int high) {
  return static_cast<int>(std::min<long long>(std::max<long long>(value, low), high));
}

}  // namespace

Placement PlaceUnscaled(const Picture& image, int x, int y, const Rect& surface) {
  Placement p;
  // Only the part of the picture that is not clear can change the screen.
  p.box = {ClampToInt(static_cast<long long>(x) + image.visibleX0, surface.x0, surface.x1),
           ClampToInt(static_cast<long long>(y) + image.visibleY0, surface.y0, surface.y1),
           ClampToInt(static_cast<long long>(x) + image.visibleX1, surface.x0, surface.x1),
           ClampToInt(static_cast<long long>(y) + image.visibleY1, surface.y0, surface.y1)};
  if (IsEmpty(p.box)) return Placement();
  p.kind = PlacementKind::kUnscaled;
  p.x = x;
  p.y = y;
  p.width = image.width;
  p.height = image.height;
  return p;
}

Placement PlaceMapped(const Picture& image, int x, int y, int pivotX, int pivotY, double scaleX,
                      double scaleY, double angle, const Rect& surface) {
  if (angle == 0.0 && scaleX == 1.0 && scaleY == 1.0) {
    long long left = static_cast<long long>(x) - pivotX;
    long long top = static_cast<long long>(y) - pivotY;
    if (left < -(1LL << 30) || left > (1LL << 30) || top < -(1LL << 30) || top > (1LL << 30)) {
      return Placement();
    }
    return PlaceUnscaled(image, static_cast<int>(left), static_cast<int>(top), surface);
  }
  // Below a millionth a picture is less than a pixel, and its steps through the picture would
  // overflow the fixed point.
  constexpr double kSmallestScale = 1e-6;
  if (!(std::fabs(scaleX) >= kSmallestScale) || !(std::fabs(scaleY) >= kSmallestScale) ||
      !std::isfinite(scaleX) || !std::isfinite(scaleY) || !std::isfinite(angle)) {
    return Placement();
  }
  // The barrel, the projectile and the guide dots turn by one angle; the fog and the panel by none.
  static double lastAngle = 0.0;
  static double lastCos = 1.0;
  static double lastSin = 0.0;
  if (angle != lastAngle) {
    lastAngle = angle;
    lastCos = std::cos(angle);
    lastSin = std::sin(angle);
  }
  double c = lastCos;
  double s = lastSin;
  Placement p;
  if (s == 0.0 && c > 0.0 && scaleX > 0.0 && scaleY > 0.0) {
    // Unturned: the box runs from the left and top edges, cut to whole pixels, over the
    // scaled size, also cut; so a panel at scale 1.3 is 162 pixels wide, not 163.
    float left = static_cast<float>(x - scaleX * pivotX);
    float top = static_cast<float>(y - scaleY * pivotY);
    float width = static_cast<float>(x + scaleX * (image.width - pivotX)) - left;
    float height = static_cast<float>(y + scaleY * (image.height - pivotY)) - top;
    if (!(width >= 1.0f && height >= 1.0f && std::fabs(left) < 1e9f && std::fabs(top) < 1e9f &&
          width < 1e9f && height < 1e9f)) {
      return Placement();
    }
    p.x = static_cast<int>(left);
    p.y = static_cast<int>(top);
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    // The box's pixels whose samples fall on the part of the picture that is not clear.
    unsigned long long stepX = (static_cast<unsigned long long>(image.width) << 16) / p.width;
    unsigned long long stepY = (static_cast<unsigned long long>(image.height) << 16) / p.height;
    Rect visible = {p.x + FirstSampleAtLeast(stepX, image.visibleX0, p.width),
                    p.y + FirstSampleAtLeast(stepY, image.visibleY0, p.height),
                    p.x + FirstSampleAtLeast(stepX, image.visibleX1, p.width),
                    p.y + FirstSampleAtLeast(stepY, image.visibleY1, p.height)};
    p.box = Intersection(visible, surface);
    if (IsEmpty(p.box)) return Placement();
    p.kind = PlacementKind::kStretched;
    return p;
  }
  // Turned or mirrored: the box around the four corners of the part of the picture that is
  // not clear. Outside it every sample is clear or off the picture, and changes nothing.
  if (image.visibleX0 >= image.visibleX1 || image.visibleY0 >= image.visibleY1) return Placement();
  double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
  for (int corner = 0; corner < 4; ++corner) {
    double dx = scaleX * ((corner == 1 || corner == 2 ? image.visibleX1 : image.visibleX0) - pivotX);
    double dy = scaleY * ((corner >= 2 ? image.visibleY1 : image.visibleY0) - pivotY);
    double px = x + c * dx - s * dy;
    double py = y + s * dx + c * dy;
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) ||
      !std::isfinite(maxY)) {
    return Placement();
  }
  p.box.x0 = ClampToInt(std::floor(minX), surface.x0, surface.x1);
  p.box.x1 = ClampToInt(std::ceil(maxX), surface.x0, surface.x1);
  p.box.y0 = ClampToInt(std::floor(minY), surface.y0, surface.y1);
  p.box.y1 = ClampToInt(std::ceil(maxY), surface.y0, surface.y1);
  if (IsEmpty(p.box)) return Placement();
  // Picture point = pivot + diag(1 / scaleX, 1 / scaleY) * R(-angle) * (screen point - (x, y)).
  double qx = p.box.x0 + 0.5 - x;
  double qy = p.box.y0 + 0.5 - y;
  p.u0 = pivotX + (c * qx + s * qy) / scaleX;
  p.v0 = pivotY + (-s * qx + c * qy) / scaleY;
  p.duX = c / scaleX;
  p.dvX = -s / scaleY;
  p.duY = s / scaleX;
  p.dvY = c / scaleY;
  p.kind = PlacementKind::kTurned;
  return p;
}

void SizeScratch(Scratch* scratch, int width) {
  scratch->row.assign(static_cast<size_t>(width), 0);
  scratch->columns.assign(static_cast<size_t>(width), 0);
}

bool DrawsAnything(const DrawState& state) {
  if (state.mode == kBlendAdd) {
    return (AddFactor(state.red, state.parameter) | AddFactor(state.green, state.parameter) |
            AddFactor(state.blue, state.parameter)) != 0;
  }
  return state.mode != kBlendAlpha || state.parameter != 0;
}

bool CoversItsBox(const Picture& image, const Placement& placement, const DrawState& state) {
  return placement.kind == PlacementKind::kUnscaled && image.opaque && state.mode != kBlendAdd &&
         (state.mode == kBlendNone || state.parameter == 255) &&
         (state.red & state.green & state.blue) == 255;
}

void DrawPicture(const Surface& surface, const Rect& clip, const Picture& image,
                 const Placement& placement, const DrawState& state, Scratch* scratch,
                 StretchCache* stretches) {
  Rect area = Intersection(clip, placement.box);
  if (IsEmpty(area)) return;
  switch (placement.kind) {
    case PlacementKind::kNothing:
      return;
    case PlacementKind::kUnscaled:
      WithOperation(image, state, [&](auto op) {
        BlitRows(surface, area, image, SourceFor<decltype(op)>(image), placement.x, placement.y,
                 op);
      });
      return;
    case PlacementKind::kStretched: {
      KeptStretch* kept = FindKeptStretch(stretches, image, placement.width, placement.height,
                                          surface.width, scratch->columns.data());
      if (kept == nullptr) {
        WithOperation(image, state, [&](auto op) {
          StretchRows(surface, area, image, placement, scratch, op);
        });
        return;
      }
      const Picture& stretched = kept->data.view;
      if (state.mode == kBlendAdd) {
        unsigned red = AddFactor(state.red, state.parameter);
        unsigned green = AddFactor(state.green, state.parameter);
        unsigned blue = AddFactor(state.blue, state.parameter);
        if ((red | green | blue) == 0) return;
        const std::uint32_t* scaled = ScaledPixels(stretches, kept, red, green, blue);
        if (scaled != nullptr) {
          BlitRows(surface, area, stretched, scaled, placement.x, placement.y, AddScaledOp{});
          return;
        }
      }
      WithOperation(stretched, state, [&](auto op) {
        BlitRows(surface, area, stretched, SourceFor<decltype(op)>(stretched), placement.x,
                 placement.y, op);
      });
      return;
    }
    case PlacementKind::kTurned:
      WithOperation(image, state, [&](auto op) {
        MapTurnedRows(surface, area, image, placement, scratch->row.data(), op);
      });
      return;
  }
}

void MeasureRuns(Runs* runs) {
  int left = 1 << 30;
  int right = -(1 << 30);
  const int* run = runs->runs;
  for (int row = 0; row < runs->rows; ++row) {
    int count = *run++;
    for (int i = 0; i < count; ++i, run += 2) {
      left = std::min(left, run[0]);
      right = std::max(right, run[0] + run[1]);
    }
  }
  runs->left = left <= right ? left : 0;
  runs->right = left <= right ? right : 0;
}

Rect RunsBox(const Runs& runs, int x, int y, const Rect& surface) {
  if (runs.left >= runs.right || runs.rows <= 0) return Rect();
  long long x0 = static_cast<long long>(x) + runs.left;
  long long x1 = static_cast<long long>(x) + runs.right;
  long long y0 = y;
  long long y1 = static_cast<long long>(y) + runs.rows;
  return {ClampToInt(x0, surface.x0, surface.x1), ClampToInt(y0, surface.y0, surface.y1),
          ClampToInt(x1, surface.x0, surface.x1), ClampToInt(y1, surface.y0, surface.y1)};
}

void DrawRuns(const Surface& surface, const Rect& clip, const Runs& runs, int x, int y, int rgb,
              const DrawState& state) {
  std::uint32_t colour = 0xFF000000u | Mul255(rgb >> 16 & 0xFF, state.red) << 16 |
                         Mul255(rgb >> 8 & 0xFF, state.green) << 8 |
                         Mul255(rgb & 0xFF, state.blue);
  int parameter = state.mode == kBlendNone ? 255 : state.parameter;
  unsigned o = OpacityTable(parameter)[255];
  if (o == 0) return;
  auto draw = [&](auto pixel) {
    const int* run = runs.runs;
    for (int row = 0; row < runs.rows; ++row) {
      int count = *run++;
      long long py = static_cast<long long>(y) + row;
      if (py < clip.y0 || py >= clip.y1) {
        run += 2 * count;
        continue;
      }
      std::uint32_t* d = surface.pixels + static_cast<size_t>(py) * surface.pitch;
      const int* end = run + 2 * count;
      // The runs of a row go from left to right: those left of the clip are passed over, and
      // the first one right of it ends the row.
      for (; run < end; run += 2) {
        long long start = static_cast<long long>(x) + run[0];
        if (start >= clip.x1) break;
        if (start + run[1] <= clip.x0) continue;
        int from = static_cast<int>(std::max<long long>(start, clip.x0));
        int to = static_cast<int>(std::min<long long>(start + run[1], clip.x1));
        for (int px = from; px < to; ++px) d[px] = pixel(d[px]);
      }
      run = end;
    }
  };
  if (state.mode == kBlendAdd) {
    draw([colour, o](std::uint32_t d) { return Add(d, colour, o); });
  } else if (o == 256) {
    draw([colour](std::uint32_t) { return colour; });
  } else {
    draw([colour, o](std::uint32_t d) { return Over(d, colour, o); });
  }
}
