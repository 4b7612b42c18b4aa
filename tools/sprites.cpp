// sprites.cpp -- the small pictures: the creature, the cannon, targets, the block, rings and puffs
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "art.h"
#include "paint.h"

using paint::kPi;
using paint::Rgb;
using paint::Stop;

namespace art {

namespace {

// The creature's outline: a mochi blob, rounder on top and settled flat underneath.
void BlobPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 2.5, 18.0);
  cairo_curve_to(cr, 2.5, 11.0, 6.5, 6.5, 11.0, 5.4);
  // A soft tip on the crown, leaning back as if pulled along in flight.
  cairo_curve_to(cr, 12.0, 4.8, 11.6, 3.4, 10.2, 1.8);
  cairo_curve_to(cr, 14.0, 2.2, 16.5, 4.3, 18.5, 4.7);
  cairo_curve_to(cr, 25.0, 5.5, 29.5, 10.5, 29.5, 17.0);
  cairo_curve_to(cr, 29.5, 24.5, 24.0, 28.0, 16.0, 28.0);
  cairo_curve_to(cr, 8.0, 28.0, 2.5, 25.0, 2.5, 18.0);
  cairo_close_path(cr);
}

// Brass for the axle, the wheel hub and the barrel bands.
cairo_pattern_t* Brass(double x0, double y0, double x1, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  Stop(p, 0.0, 255, 236, 150);
  Stop(p, 0.35, 246, 196, 70);
  Stop(p, 1.0, 180, 120, 30);
  return p;
}

void FillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double width, int r, int g, int b) {
  Rgb(cr, r, g, b);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Where the features go, in the 32 px creature's own units.
struct Face {
  double eyeX[2], eyeY[2], eyeRx, eyeRy;
  double cheekX[2], cheekY;
  double mouthX, mouthY, mouthR;
};

// In flight it looks the way it goes; on the lives icon it looks at the player.
constexpr Face kFacingRight{{20.2, 25.6}, {14.6, 14.2}, 1.4, 2.2, {17.5, 28.2}, 19.0, 23.0, 17.6, 1.7};
constexpr Face kFacingFront{{11.0, 21.0}, {15.5, 15.5}, 2.0, 3.0, {7.5, 24.5}, 20.5, 16.0, 19.0, 2.6};

void Creature(cairo_t* cr, const Face& face, double outline) {
  BlobPath(cr);
  cairo_pattern_t* body = cairo_pattern_create_radial(12.0, 11.0, 0.5, 16.0, 17.0, 16.5);
  Stop(body, 0.0, 255, 236, 240);
  Stop(body, 0.4, 255, 168, 190);
  Stop(body, 1.0, 236, 100, 138);
  FillWith(cr, body);
  Outline(cr, outline, 170, 60, 95);

  // Cheeks, kept inside the body where they reach its edge.
  cairo_save(cr);
  BlobPath(cr);
  cairo_clip(cr);
  for (double x : face.cheekX) paint::Ellipse(cr, x, face.cheekY + 0.3, 2.2, 1.3);
  Rgb(cr, 255, 90, 130, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);

  // Shine on the top-left of the body.
  paint::Ellipse(cr, 9.8, 10.0, 3.4, 1.9, -0.6);
  Rgb(cr, 255, 255, 255, 0.85);
  cairo_fill(cr);
  paint::Ellipse(cr, 14.3, 7.6, 1.0, 0.8);
  cairo_fill(cr);

  // Eyes with a glint each.
  for (int i = 0; i < 2; ++i) paint::Ellipse(cr, face.eyeX[i], face.eyeY[i], face.eyeRx, face.eyeRy);
  Rgb(cr, 55, 30, 55);
  cairo_fill(cr);
  for (int i = 0; i < 2; ++i)
    paint::Ellipse(cr, face.eyeX[i] + 0.3 * face.eyeRx, face.eyeY[i] - 0.5 * face.eyeRy, 0.45 * face.eyeRx,
                   0.45 * face.eyeRx);
  Rgb(cr, 255, 255, 255);
  cairo_fill(cr);

  cairo_new_path(cr);
  cairo_arc(cr, face.mouthX, face.mouthY, face.mouthR, 0.15 * kPi, 0.85 * kPi);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Outline(cr, 0.75 * outline, 120, 40, 70);
}

// Smooth value noise on a unit lattice, each corner's value hashed from its cell and `seed`:
// the same picture on every run.
double LatticeValue(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFFu) / 65535.0;
}

double ValueNoise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = paint::Smoothstep(0.0, 1.0, x - fx), ty = paint::Smoothstep(0.0, 1.0, y - fy);
  const double top = LatticeValue(ix, iy, seed) + (LatticeValue(ix + 1, iy, seed) - LatticeValue(ix, iy, seed)) * tx;
  const double bottom =
      LatticeValue(ix, iy + 1, seed) + (LatticeValue(ix + 1, iy + 1, seed) - LatticeValue(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

// Three octaves of it, 0..1: billows with finer curls on them.
double Fbm(double x, double y, uint32_t seed) {
  double sum = 0.0, amplitude = 0.5, total = 0.0;
  for (int octave = 0; octave < 3; ++octave) {
    sum += amplitude * ValueNoise(x, y, seed + octave);
    total += amplitude;
    amplitude *= 0.5;
    x *= 2.0;
    y *= 2.0;
  }
  return sum / total;
}

}  // namespace

void Punyura(cairo_t* cr) { Creature(cr, kFacingRight, 1.3); }

void CannonBase(cairo_t* cr) {
  // A soft shadow where the wheel and the trail meet the ground.
  cairo_save(cr);
  cairo_translate(cr, 40.0, 97.0);
  cairo_scale(cr, 1.0, 0.09);
  cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 0, 0, 0, 0, 38.0);
  Stop(shadow, 0.0, 30, 50, 20, 0.35);
  Stop(shadow, 1.0, 30, 50, 20, 0.0);
  cairo_set_source(cr, shadow);
  cairo_arc(cr, 0, 0, 38.0, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(shadow);
  cairo_restore(cr);

  // The wooden cheek that carries the axle and trails back to the ground; it keeps out of
  // the quarter above and right of the axle, where the barrel swings.
  cairo_new_path(cr);
  cairo_move_to(cr, 62.0, 62.0);
  cairo_line_to(cr, 58.0, 41.0);
  cairo_line_to(cr, 38.0, 35.0);
  cairo_curve_to(cr, 29.0, 36.0, 24.0, 44.0, 22.0, 52.0);
  cairo_line_to(cr, 5.0, 90.0);
  cairo_curve_to(cr, 3.5, 94.0, 5.0, 97.0, 9.0, 97.0);
  cairo_line_to(cr, 17.0, 97.0);
  cairo_line_to(cr, 46.0, 71.0);
  cairo_line_to(cr, 60.0, 67.0);
  cairo_close_path(cr);
  cairo_pattern_t* wood = cairo_pattern_create_linear(20, 40, 50, 90);
  Stop(wood, 0.0, 214, 120, 70);
  Stop(wood, 1.0, 150, 70, 40);
  FillWith(cr, wood);
  Outline(cr, 1.6, 90, 40, 25);

  // Grain along the trail and an iron shoe at its end.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 30.0, 50.0);
  cairo_line_to(cr, 15.0, 82.0);
  cairo_move_to(cr, 40.0, 45.0);
  cairo_line_to(cr, 34.0, 58.0);
  Rgb(cr, 240, 160, 100, 0.7);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 8.5, 84.0);
  cairo_line_to(cr, 20.0, 89.0);
  cairo_line_to(cr, 12.5, 96.0);
  cairo_line_to(cr, 6.0, 95.0);
  cairo_curve_to(cr, 4.5, 92.0, 5.0, 90.0, 8.5, 84.0);
  cairo_close_path(cr);
  Rgb(cr, 90, 95, 120);
  cairo_fill(cr);
  for (const auto& [x, y] : {std::pair{29.0, 60.0}, std::pair{20.0, 78.0}, std::pair{40.0, 40.0}}) {
    cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
    Rgb(cr, 255, 215, 110);
    cairo_fill(cr);
  }

  // The wheel, in front of the cheek.
  constexpr double kWheelX = 50.0, kWheelY = 76.0;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 8; ++i) {
    const double a = (i + 0.5) * kPi / 4;
    cairo_move_to(cr, kWheelX + 4.0 * std::cos(a), kWheelY + 4.0 * std::sin(a));
    cairo_line_to(cr, kWheelX + 16.0 * std::cos(a), kWheelY + 16.0 * std::sin(a));
  }
  Rgb(cr, 120, 60, 30);
  cairo_set_line_width(cr, 3.6);
  cairo_stroke_preserve(cr);
  Rgb(cr, 200, 120, 65);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
  cairo_arc(cr, kWheelX, kWheelY, 17.0, 0, 2 * kPi);
  Rgb(cr, 120, 60, 30);
  cairo_set_line_width(cr, 5.5);
  cairo_stroke_preserve(cr);
  Rgb(cr, 205, 125, 70);
  cairo_set_line_width(cr, 3.0);
  cairo_stroke(cr);
  cairo_arc(cr, kWheelX, kWheelY, 20.0, 0, 2 * kPi);
  Rgb(cr, 70, 70, 95);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  cairo_arc(cr, kWheelX, kWheelY, 5.0, 0, 2 * kPi);
  FillWith(cr, Brass(kWheelX - 5, kWheelY - 5, kWheelX + 5, kWheelY + 5));
  Outline(cr, 1.2, 110, 70, 20);

  // The axle hub; it also hides the back end of the barrel.
  cairo_arc(cr, 50.0, 50.0, 16.0, 0, 2 * kPi);
  FillWith(cr, Brass(40, 38, 60, 64));
  Outline(cr, 1.6, 110, 70, 20);
  cairo_arc(cr, 50.0, 50.0, 10.0, 0, 2 * kPi);
  Rgb(cr, 170, 110, 25, 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_arc(cr, 50.0, 50.0, 4.5, 0, 2 * kPi);
  Rgb(cr, 110, 70, 20);
  cairo_fill(cr);
  paint::Ellipse(cr, 45.0, 43.5, 4.5, 2.2, -0.6);
  Rgb(cr, 255, 255, 235, 0.75);
  cairo_fill(cr);
}

void Barrel(cairo_t* cr) {
  // Tube, slightly tapered towards the muzzle; its rounded breech sits under the hub.
  cairo_new_path(cr);
  cairo_move_to(cr, 4.0, 8.5);
  cairo_line_to(cr, 48.0, 11.0);
  cairo_line_to(cr, 48.0, 29.0);
  cairo_line_to(cr, 4.0, 31.5);
  cairo_curve_to(cr, 1.0, 31.5, 0.5, 26.0, 0.5, 20.0);
  cairo_curve_to(cr, 0.5, 14.0, 1.0, 8.5, 4.0, 8.5);
  cairo_close_path(cr);
  cairo_pattern_t* steel = cairo_pattern_create_linear(0, 8.5, 0, 31.5);
  Stop(steel, 0.0, 80, 105, 170);
  Stop(steel, 0.28, 160, 190, 240);
  Stop(steel, 0.5, 90, 115, 185);
  Stop(steel, 1.0, 35, 45, 95);
  FillWith(cr, steel);
  Outline(cr, 1.5, 25, 30, 60);

  // A brass band a third of the way along.
  paint::RoundedRect(cr, 17.0, 8.0, 6.0, 24.0, 1.5);
  FillWith(cr, Brass(0, 8, 0, 32));
  Outline(cr, 1.2, 110, 70, 20);

  // The muzzle rim.
  paint::RoundedRect(cr, 46.5, 5.0, 12.0, 30.0, 3.0);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 5, 0, 35);
  Stop(rim, 0.0, 90, 115, 185);
  Stop(rim, 0.25, 175, 200, 245);
  Stop(rim, 0.5, 95, 120, 190);
  Stop(rim, 1.0, 35, 45, 95);
  FillWith(cr, rim);
  Outline(cr, 1.5, 25, 30, 60);
  paint::RoundedRect(cr, 49.0, 7.0, 2.5, 26.0, 1.2);
  FillWith(cr, Brass(0, 7, 0, 33));
  cairo_new_path(cr);
}

void Target(cairo_t* cr) {
  constexpr double kC = 16.0;
  const struct {
    double radius;
    bool red;
  } rings[] = {{15.0, true}, {12.0, false}, {9.0, true}, {6.0, false}, {3.2, true}};
  for (const auto& ring : rings) {
    cairo_arc(cr, kC, kC, ring.radius, 0, 2 * kPi);
    if (ring.red)
      Rgb(cr, 232, 52, 62);
    else
      Rgb(cr, 255, 250, 244);
    cairo_fill(cr);
  }
  // Round shading so it reads as a board rather than a flat disc.
  cairo_arc(cr, kC, kC, 15.0, 0, 2 * kPi);
  cairo_pattern_t* shade = cairo_pattern_create_radial(11.0, 10.0, 1.0, kC, kC, 15.5);
  Stop(shade, 0.0, 255, 255, 255, 0.45);
  Stop(shade, 0.5, 255, 255, 255, 0.0);
  Stop(shade, 0.8, 90, 0, 20, 0.0);
  Stop(shade, 1.0, 90, 0, 20, 0.3);
  FillWith(cr, shade);
  Outline(cr, 1.3, 140, 20, 35);
}

void Block(cairo_t* cr) {
  // Bevel: a lit top-left and a shaded bottom-right around a raised face.
  cairo_save(cr);
  paint::RoundedRect(cr, 1.0, 1.0, 30.0, 30.0, 5.0);
  cairo_clip(cr);
  Rgb(cr, 214, 146, 10);
  cairo_paint(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 32, 0);
  cairo_line_to(cr, 0, 32);
  cairo_close_path(cr);
  Rgb(cr, 255, 244, 150);
  cairo_fill(cr);
  cairo_restore(cr);

  paint::RoundedRect(cr, 5.0, 5.0, 22.0, 22.0, 2.5);
  cairo_pattern_t* face = cairo_pattern_create_linear(5, 5, 27, 27);
  Stop(face, 0.0, 255, 230, 80);
  Stop(face, 1.0, 250, 196, 30);
  FillWith(cr, face);
  cairo_new_path(cr);

  // Hazard stripes across the face.
  cairo_save(cr);
  paint::RoundedRect(cr, 5.0, 5.0, 22.0, 22.0, 2.5);
  cairo_clip(cr);
  for (double d = -20.0; d < 40.0; d += 9.0) {
    cairo_move_to(cr, d, 32.0);
    cairo_line_to(cr, d + 3.0, 32.0);
    cairo_line_to(cr, d + 35.0, 0.0);
    cairo_line_to(cr, d + 32.0, 0.0);
    cairo_close_path(cr);
  }
  Rgb(cr, 70, 52, 20, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  paint::RoundedRect(cr, 5.0, 5.0, 22.0, 22.0, 2.5);
  Outline(cr, 1.0, 190, 120, 10);

  paint::RoundedRect(cr, 1.0, 1.0, 30.0, 30.0, 5.0);
  Outline(cr, 1.3, 140, 85, 5);
}

void ChargeRing(cairo_t* surfaceContext) {
  paint::FillPixels(cairo_get_target(surfaceContext), [](double x, double y) {
    const double d = std::hypot(x - 50.0, y - 50.0);
    const double a = paint::Smoothstep(35.0, 41.0, d) * (1.0 - paint::Smoothstep(45.0, 49.5, d));
    return paint::Rgba{1.0, 1.0, 1.0, a};
  });
}

void Fog(cairo_t* surfaceContext) {
  // A bank of mist, not a ball of light: a wide, flat band of thin haze with wisps drawn out
  // sideways, its edges torn by the same noise, fading to nothing well inside the picture.
  // It is added onto the sky at about 0.75, so a faint light is all it needs.
  paint::FillPixels(cairo_get_target(surfaceContext), [](double x, double y) {
    const double u = (x - 50.0) / 50.0, v = (y - 50.0) / 50.0;  // -1..1 across the picture
    const double wisps = Fbm(x / 30.0, y / 9.0, 0xF06u);            // streaks lie along x
    const double tear = Fbm(x / 18.0 + 7.3, y / 18.0, 0x7EA4u) - 0.5;
    const double across = std::abs(v - 0.10 * std::sin(2.2 * u + 0.6) + 0.16 * tear);
    const double along = std::abs(u) + 0.22 * tear;
    const double envelope = (1.0 - paint::Smoothstep(0.40, 0.95, along)) * (1.0 - paint::Smoothstep(0.10, 0.46, across));
    const double density = 0.45 + 0.55 * paint::Smoothstep(0.32, 0.75, wisps);
    const double a = 0.21 * envelope * density;
    return paint::Rgba{1.0, 242 / 255.0, 222 / 255.0, a};  // warm: over the blue sky it adds up to white, not cyan
  });
}

void GuideDot(cairo_t* cr) {
  cairo_arc(cr, 3.0, 3.0, 2.2, 0, 2 * kPi);
  Rgb(cr, 255, 255, 248);
  cairo_fill_preserve(cr);
  Outline(cr, 1.1, 50, 50, 80);
}

void LivesIcon(cairo_t* cr) {
  // Half size, with lines thick enough to survive it.
  cairo_scale(cr, 0.5, 0.5);
  Creature(cr, kFacingFront, 2.2);
}

void ScorePanel(cairo_t* surfaceContext) {
  // Drawn additively at (5, 5), 1.3 times its size, under texts that start at (10, 10): only the
  // outer 2.3 px of the picture lie left of and above the texts. So the frame is a crisp line at
  // the very edge with nearly square corners, and the texts and the lives icon stand on the
  // plain body inside it. Colour here means "how much lighter": a warm lift, fading a little
  // towards the bottom, and a brighter line round it.
  constexpr double kLeft = 0.4, kTop = 0.4, kRight = 121.0, kBottom = 67.6, kCorner = 2.0;
  constexpr double kLine = -1.0, kHalfLine = 0.7;  // the line's middle and half its width, inside the edge
  paint::FillPixels(cairo_get_target(surfaceContext), [](double x, double y) {
    const double cx = (kLeft + kRight) / 2, cy = (kTop + kBottom) / 2;
    const double qx = std::abs(x - cx) - ((kRight - kLeft) / 2 - kCorner);
    const double qy = std::abs(y - cy) - ((kBottom - kTop) / 2 - kCorner);
    // Signed distance from the edge, negative inside.
    const double d = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - kCorner;
    const double inside = 1.0 - paint::Smoothstep(-0.5, 0.5, d);
    if (inside <= 0.0) return paint::Rgba{0, 0, 0, 0};
    const double line = 1.0 - paint::Smoothstep(kHalfLine - 0.4, kHalfLine + 0.4, std::abs(d - kLine));
    const double fall = (y - kTop) / (kBottom - kTop);
    const double body = 0.24 - 0.05 * fall;
    const double lift = body + (0.46 - body) * line;
    return paint::Rgba{lift * 1.04 / inside, lift * 1.0 / inside, lift * 0.86 / inside, inside};
  });
}

void Droplet(cairo_t* cr) {
  // A faint halo first, then the drop itself.
  cairo_arc(cr, 50.0, 58.0, 46.0, 0, 2 * kPi);
  cairo_pattern_t* halo = cairo_pattern_create_radial(50, 58, 20, 50, 58, 46);
  Stop(halo, 0.0, 150, 210, 255, 0.4);
  Stop(halo, 1.0, 150, 210, 255, 0.0);
  FillWith(cr, halo);
  cairo_new_path(cr);

  cairo_move_to(cr, 50.0, 10.0);
  cairo_curve_to(cr, 58.0, 28.0, 77.0, 42.0, 77.0, 62.0);
  cairo_arc(cr, 50.0, 62.0, 27.0, 0, kPi);
  cairo_curve_to(cr, 23.0, 42.0, 42.0, 28.0, 50.0, 10.0);
  cairo_close_path(cr);
  cairo_pattern_t* water = cairo_pattern_create_radial(42, 56, 2, 50, 62, 36);
  Stop(water, 0.0, 240, 250, 255, 0.95);
  Stop(water, 0.5, 150, 205, 255, 0.85);
  Stop(water, 1.0, 70, 140, 230, 0.75);
  FillWith(cr, water);
  cairo_new_path(cr);
  paint::Ellipse(cr, 40.0, 52.0, 6.0, 9.0, 0.4);
  Rgb(cr, 255, 255, 255, 0.7);
  cairo_fill(cr);
}

void Icon(cairo_t* cr, int size) {
  const double scale = size / 32.0;
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, 0.0, 1.1);  // the body spans y 1.8 to 28: centred in the square
  // The outline never thinner than 1.1 px, so that it still reads at 16 px.
  Creature(cr, kFacingFront, std::max(1.3, 1.1 / scale));
}

}  // namespace art
