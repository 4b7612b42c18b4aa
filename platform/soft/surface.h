// surface.h -- the block of 32-bit pixels the drawing core draws into, and rectangles of it
#pragma once

#include <algorithm>
#include <cstdint>

// 0xAARRGGBB pixels, row after row, pitch pixels from one row to the next (at least width).
struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// The pixels x0 <= x < x1, y0 <= y < y1; empty when either range is.
struct Rect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

inline bool IsEmpty(const Rect& r) { return r.x0 >= r.x1 || r.y0 >= r.y1; }

inline long long Area(const Rect& r) {
  return IsEmpty(r) ? 0 : static_cast<long long>(r.x1 - r.x0) * (r.y1 - r.y0);
}

inline Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The smallest rectangle holding both; an empty one adds nothing.
inline Rect Union(const Rect& a, const Rect& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

inline bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

inline Rect WholeSurface(const Surface& s) { return {0, 0, s.width, s.height}; }
