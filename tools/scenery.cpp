// scenery.cpp -- the full-screen pictures: the playfield behind everything and the title screen
#include <cmath>
#include <utility>

#include "art.h"
#include "paint.h"

using paint::kPi;
using paint::Rgb;
using paint::Stop;

namespace art {

namespace {

// Drawn back to front in 640 x 480 picture coordinates with y growing downwards: sky, sun and
// clouds, then three ranges of hills, the sea and the shore, each covering the foot of what came
// before. World runs that sequence; Background is World alone, while Title adds the cannon, its
// shot, the targets and the lettering. The helpers share one cairo context and rely on the current
// path being empty between them, which holds because fill, stroke and clip consume it, while save
// and restore do not touch it.
constexpr double kWidth = 640.0;
constexpr double kHeight = 480.0;
constexpr double kGroundTop = 432.0;  // px, where the cannon's wheel stands
constexpr double kWaterTop = 441.0;   // px, mean level of the sea along the bottom

void Sky(cairo_t* cr) {
  // The gradient ends at the sea level; below that the last colour simply continues, and the water
  // is painted over it later.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kWaterTop);
  Stop(p, 0.0, 122, 190, 242);
  Stop(p, 0.55, 178, 221, 248);
  Stop(p, 1.0, 228, 243, 250);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the source pattern, so dropping ours here is fine; the
  // other gradients are released in the same way.
  cairo_pattern_destroy(p);
}

void Sun(cairo_t* cr, double x, double y) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 18, x, y, 95);
  Stop(glow, 0.0, 255, 250, 220, 0.55);
  Stop(glow, 1.0, 255, 250, 220, 0.0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, x, y, 95, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // The inner circle sits 6 px up and left, so the light seems to come from there. It must stay
  // inside the outer one for the shading to close round it: 8.5 px of offset plus radius 2 is well
  // under 24.
  cairo_pattern_t* disc = cairo_pattern_create_radial(x - 6, y - 6, 2, x, y, 24);
  Stop(disc, 0.0, 255, 255, 240);
  Stop(disc, 0.9, 255, 240, 170);
  // The last tenth of the radius fades to transparent, which melts the rim into the glow.
  Stop(disc, 1.0, 255, 240, 170, 0.0);
  cairo_set_source(cr, disc);
  cairo_arc(cr, x, y, 24, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
}

// Offset from the cloud's centre and radius, all multiplied by the cloud's scale.
struct Puff {
  double dx, dy, r;
};

// One cloud: round puffs on a flat base, with a faint halo so its edge is soft.
void Cloud(cairo_t* cr, double cx, double cy, double scale, double alpha) {
  static const Puff kPuffs[] = {{-34, 2, 14}, {-16, -10, 20}, {6, -16, 23}, {28, -6, 17},
                                {44, 4, 11},  {-2, 2, 18},    {20, 4, 15}};
  // Replaces the current path with all the puffs, each radius enlarged by `grow`. The circles and
  // the rounded rectangle added afterwards run in the same direction, so the default winding rule
  // fills their union without holes.
  auto path = [&](double grow) {
    cairo_new_path(cr);
    for (const Puff& p : kPuffs) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + p.dx * scale, cy + p.dy * scale, (p.r + grow) * scale, 0, 2 * kPi);
    }
  };
  cairo_save(cr);
  // This clip makes the flat base: the puff at (-2, 2) with radius 18 would reach 20 units below
  // the centre, but everything stops at 15.
  cairo_rectangle(cr, 0, 0, kWidth, cy + (12 + 3) * scale);
  cairo_clip(cr);
  // Halo and body are composed at full strength in a group and faded once at the end. Applying
  // `alpha` to each separately would let the halo show through the body.
  cairo_push_group(cr);
  path(4.0);
  paint::RoundedRect(cr, cx - 46 * scale, cy - 6 * scale, 96 * scale, 24 * scale, 10 * scale);
  Rgb(cr, 255, 255, 255, 0.3);
  cairo_fill(cr);
  path(0.0);
  paint::RoundedRect(cr, cx - 42 * scale, cy - 4 * scale, 88 * scale, 20 * scale, 8 * scale);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, cy - 38 * scale, 0, cy + 16 * scale);
  Stop(shade, 0.0, 255, 255, 255);
  Stop(shade, 0.6, 250, 252, 255);
  Stop(shade, 1.0, 214, 228, 246);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// A band of land rising out of the sea at its left end, its top a sum of slow waves,
// running on to the right edge of the screen.
struct Range {
  // The left end of the band, and the height its waves swing around.
  double x0, base;    // px
  double waves[3][3];  // height (px), frequency (rad/px), phase (rad)
  int rTop, gTop, bTop, r, g, b;

  // Waves are subtracted because y grows downwards. The height above kBottom is then eased in over
  // the first 80 px: zero at x0, half at x0 + 40, full from x0 + 80 on.
  double Top(double x) const {
    double y = base;
    for (const auto& w : waves) y -= w[0] * std::sin(x * w[1] + w[2]);
    return kBottom - (kBottom - y) * paint::Smoothstep(x0, x0 + 80, x);
  }
  // Slightly below the mean sea level, so the water drawn later overlaps the foot of the land.
  static constexpr double kBottom = kWaterTop + 2;
};

void Fill(cairo_t* cr, const Range& range) {
  cairo_new_path(cr);
  cairo_move_to(cr, range.x0, Range::kBottom);
  // Ends up as the smallest y, the highest crest, so the gradient's first colour falls on the
  // summit. Starting from `base` keeps it at least that high.
  double top = range.base;
  // Samples every 2 px. An even x0 lands exactly on the right edge, and the small margin keeps
  // that last point.
  for (double x = range.x0; x <= kWidth + 0.01; x += 2.0) {
    top = std::min(top, range.Top(x));
    cairo_line_to(cr, x, range.Top(x));
  }
  cairo_line_to(cr, kWidth, Range::kBottom);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, Range::kBottom);
  Stop(p, 0.0, range.rTop, range.gTop, range.bTop);
  Stop(p, 1.0, range.r, range.g, range.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A small round tree standing on a hill top.
void Tree(cairo_t* cr, double x, double ground, double size) {
  // The trunk goes 2 px below `ground` to leave no gap. With size 10 and ground 400 it spans 390
  // to 402, and the crown, centred at 389 with radius 7.5, hides its upper end.
  cairo_rectangle(cr, x - 0.12 * size, ground - size, 0.24 * size, size + 2);
  Rgb(cr, 150, 105, 70);
  cairo_fill(cr);
  const double cy = ground - 1.1 * size;
  cairo_arc(cr, x, cy, 0.75 * size, 0, 2 * kPi);
  cairo_pattern_t* leaf = cairo_pattern_create_radial(x - size / 4, cy - size / 3, 0, x, cy, 0.75 * size);
  Stop(leaf, 0.0, 160, 222, 130);
  Stop(leaf, 1.0, 84, 164, 94);
  cairo_set_source(cr, leaf);
  cairo_fill(cr);
}

void Land(cairo_t* cr) {
  // Farthest range first, paler and bluer than the nearer ones. A wave of height 0 adds nothing
  // and just fills the third slot.
  const Range far{150, 392, {{16, 0.011, 0.4}, {9, 0.027, 1.9}, {4, 0.061, 0.3}}, 206, 222, 244, 178, 202, 232};
  const Range middle{230, 418, {{9, 0.017, 2.2}, {5, 0.043, 0.7}, {0, 0, 0}}, 160, 214, 160, 120, 188, 140};
  const Range near{380, 430, {{6, 0.021, 4.0}, {3, 0.07, 1.0}, {0, 0, 0}}, 142, 206, 118, 96, 176, 104};
  Fill(cr, far);
  Fill(cr, middle);
  // Asking Top for the ground keeps the trees on the slope even where the range is still rising:
  // 296 and 309 lie within the 230 to 310 ramp.
  for (const auto& [x, size] : {std::pair{296.0, 9.0}, std::pair{309.0, 12.0}, std::pair{340.0, 8.0}})
    Tree(cr, x, middle.Top(x) + 2, size);
  Fill(cr, near);
  for (const auto& [x, size] : {std::pair{470.0, 10.0}, std::pair{560.0, 8.0}, std::pair{604.0, 11.0}})
    Tree(cr, x, near.Top(x) + 2, size);
}

// Two waves of about 70 and 27 px length, at most 2.4 px from the mean level together. The water's
// fill and its bright edge both use it, so they stay aligned.
double WaterLine(double x) { return kWaterTop + 1.6 * std::sin(x * 0.09) + 0.8 * std::sin(x * 0.23 + 1.0); }

void Water(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kHeight);
  for (double x = 0; x <= kWidth; x += 2.0) cairo_line_to(cr, x, WaterLine(x));
  cairo_line_to(cr, kWidth, kHeight);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kWaterTop - 2, 0, kHeight);
  Stop(p, 0.0, 130, 205, 240);
  Stop(p, 0.3, 90, 172, 228);
  Stop(p, 1.0, 50, 122, 206);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);

  cairo_new_path(cr);
  // With no current point the first line_to acts as a move_to, so this is an open line without the
  // sides of the filled shape.
  for (double x = 0; x <= kWidth; x += 2.0) cairo_line_to(cr, x, WaterLine(x) + 0.5);
  Rgb(cr, 236, 250, 255, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);

  // Wave crests: small arcs, shorter and fainter towards the horizon.
  const struct {
    double x, y, w;
  } crests[] = {{220, 452, 14}, {300, 449, 10}, {380, 456, 16}, {460, 450, 11}, {540, 458, 15},
                {610, 451, 10}, {250, 468, 18}, {350, 473, 14}, {440, 466, 20}, {520, 475, 16},
                {600, 469, 18}, {200, 476, 12}};
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& c : crests) {
    // 0 at the mean sea level, 1 at the bottom of the picture. A crest at y 449 gets k = 8/39,
    // about 0.21, hence alpha 0.52 and width 1.36; one at 476 gets about 0.76 and 1.92.
    const double k = (c.y - kWaterTop) / (kHeight - kWaterTop);
    cairo_new_path(cr);
    cairo_move_to(cr, c.x - c.w / 2, c.y);
    cairo_curve_to(cr, c.x - c.w / 4, c.y - 3, c.x + c.w / 4, c.y - 3, c.x + c.w / 2, c.y);
    Rgb(cr, 225, 245, 255, 0.45 + 0.35 * k);
    cairo_set_line_width(cr, 1.2 + 0.8 * k);
    cairo_stroke(cr);
  }
}

// The grassy shore the cannon stands on, at the lower left.
void Shore(cairo_t* cr) {
  // Needed twice, once to fill the soil and once to clip the details to it, because filling
  // consumes the path.
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kGroundTop - 1);
    cairo_line_to(cr, 150, kGroundTop - 1);
    cairo_curve_to(cr, 176, kGroundTop - 1, 186, 440, 190, 452);
    cairo_curve_to(cr, 193, 462, 196, 472, 200, kHeight);
    cairo_line_to(cr, 0, kHeight);
    cairo_close_path(cr);
  };
  outline();
  cairo_pattern_t* soil = cairo_pattern_create_linear(0, kGroundTop, 0, kHeight);
  Stop(soil, 0.0, 196, 140, 86);
  Stop(soil, 1.0, 150, 98, 60);
  cairo_set_source(cr, soil);
  cairo_fill(cr);
  cairo_pattern_destroy(soil);

  // Layers in the soil and a few pebbles.
  cairo_save(cr);
  outline();
  cairo_clip(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& [y, x1] : {std::pair{455.0, 150.0}, std::pair{468.0, 175.0}}) {
    cairo_move_to(cr, 10, y);
    cairo_curve_to(cr, 50, y - 3, 100, y + 3, x1, y);
  }
  Rgb(cr, 130, 85, 50, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  const struct {
    double x, y, rx, ry;
  } pebbles[] = {{40, 462, 5, 3}, {120, 474, 6, 3.5}, {160, 458, 4, 2.5}, {75, 476, 4, 2.5}};
  for (const auto& p : pebbles) {
    paint::Ellipse(cr, p.x, p.y, p.rx, p.ry);
    Rgb(cr, 214, 190, 160);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  // Turf: a rounded cap over the soil with a scalloped lower edge.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kGroundTop - 2);
  cairo_line_to(cr, 150, kGroundTop - 2);
  cairo_curve_to(cr, 172, kGroundTop - 2, 184, 437, 187, 444);
  double x = 187;
  // Scallops run right to left in 14 px steps, alternately 1 px deeper at their control points.
  // From 187 the fourteenth ends at -9, past the left edge, so the turf has no gap there.
  for (int i = 0; x > 0; ++i) {
    const double next = x - 14;
    cairo_curve_to(cr, x - 3, 448 + (i % 2), next + 3, 448 + (i % 2), next, 443);
    x = next;
  }
  cairo_line_to(cr, 0, 443);
  cairo_close_path(cr);
  cairo_pattern_t* grass = cairo_pattern_create_linear(0, kGroundTop - 2, 0, 448);
  Stop(grass, 0.0, 150, 222, 96);
  Stop(grass, 1.0, 88, 170, 64);
  cairo_set_source(cr, grass);
  cairo_fill(cr);
  cairo_pattern_destroy(grass);
  cairo_move_to(cr, 0, kGroundTop - 1.2);
  cairo_line_to(cr, 150, kGroundTop - 1.2);
  cairo_curve_to(cr, 168, kGroundTop - 1.2, 178, 434, 183, 438);
  Rgb(cr, 200, 244, 150, 0.9);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);

  // Flowers in the grass, away from where the cannon stands.
  for (const auto& [fx, fy] : {std::pair{20.0, 437.0}, std::pair{168.0, 438.0}, std::pair{34.0, 440.0}}) {
    for (int i = 0; i < 5; ++i) {
      // Petal centres lie 72 degrees apart on a circle of radius 2. Each is filled at once, so no
      // line joins one arc to the next.
      const double a = i * 2 * kPi / 5;
      cairo_arc(cr, fx + 2.0 * std::cos(a), fy + 2.0 * std::sin(a), 1.5, 0, 2 * kPi);
      Rgb(cr, 255, 255, 255);
      cairo_fill(cr);
    }
    cairo_arc(cr, fx, fy, 1.3, 0, 2 * kPi);
    Rgb(cr, 255, 210, 60);
    cairo_fill(cr);
  }

  // Foam where the shore meets the sea.
  cairo_new_path(cr);
  cairo_move_to(cr, 186, 447);
  cairo_curve_to(cr, 196, 452, 200, 466, 206, kHeight);
  Rgb(cr, 240, 252, 255, 0.8);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
}

// Sky has to come first, since it paints the whole surface. The clouds precede the land so that
// low ones can pass behind the hills, and the lowest three shrink and fade towards the horizon.
void World(cairo_t* cr) {
  Sky(cr);
  Sun(cr, 572, 118);
  Cloud(cr, 110, 150, 1.0, 0.95);
  Cloud(cr, 330, 92, 0.8, 0.85);
  Cloud(cr, 520, 215, 1.2, 0.9);
  Cloud(cr, 250, 275, 0.7, 0.8);
  Cloud(cr, 60, 320, 0.6, 0.75);
  Cloud(cr, 440, 335, 0.55, 0.7);
  Land(cr);
  Water(cr);
  Shore(cr);
}

// Fills the current path with a top-to-bottom gradient over letters of `size` standing on `baseline`.
void FillDown(cairo_t* cr, double baseline, double size, int r0, int g0, int b0, int r1, int g1, int b1) {
  // For size 104 on baseline 160 the colours run from y 71.6 to 160. The path is consumed, so it
  // has to be built again for another pass.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - size * 0.85, 0, baseline);
  Stop(p, 0.0, r0, g0, b0);
  Stop(p, 1.0, r1, g1, b1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A 32 x 32 target, enlarged about its centre, for the title.
void TargetAt(cairo_t* cr, double x, double y, double scale) {
  cairo_save(cr);
  // Transforms act on the drawing in reverse order: the target's centre (16, 16) moves to the
  // origin, is scaled there, and lands on (x, y).
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -16.0, -16.0);
  Target(cr);
  cairo_restore(cr);
}

}  // namespace

void Background(cairo_t* cr) { World(cr); }

void Title(cairo_t* cr) {
  World(cr);

  // The cannon on the shore, aimed up at the sky.
  constexpr double kScale = 1.6;
  // CannonBase meets the ground at its y 97, so the picture's top goes to 432 - 155.2 = 276.8. The
  // pivot is the hub centre, (50, 50) in the same picture, which lands at (118, 356.8).
  constexpr double kBaseX = 38.0, kBaseY = kGroundTop - 97.0 * kScale;
  constexpr double kPivotX = kBaseX + 50.0 * kScale, kPivotY = kBaseY + 50.0 * kScale;
  // Negative angles turn upwards here, because y grows downwards.
  constexpr double kAim = -35.0 * kPi / 180.0;
  cairo_save(cr);
  cairo_translate(cr, kPivotX, kPivotY);
  cairo_rotate(cr, kAim);
  cairo_scale(cr, kScale, kScale);
  // Puts the barrel's midline, y 20 in its own picture, through the pivot, and its rear end about
  // 10 units out. That lies inside the hub of radius 16, which is why the base is drawn after the
  // barrel.
  cairo_translate(cr, 10.0, -20.0);
  Barrel(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, kBaseX, kBaseY);
  cairo_scale(cr, kScale, kScale);
  CannonBase(cr);
  cairo_restore(cr);

  // Its flight so far, dotted along the arc from the muzzle (a quadratic curve leaving
  // along the barrel).
  const double muzzleX = kPivotX + 72.0 * kScale * std::cos(kAim);
  const double muzzleY = kPivotY + 72.0 * kScale * std::sin(kAim);
  constexpr double kCreatureX = 392.0, kCreatureY = 252.0;
  // The curve's control point, 110 px further along the barrel's direction, makes the path start
  // exactly in line with the barrel.
  const double bendX = muzzleX + 110.0 * std::cos(kAim), bendY = muzzleY + 110.0 * std::sin(kAim);
  for (int i = 1; i < 10; ++i) {
    // The dots stop at t = 9/13, about 0.69, leaving room for the speed lines and the creature at
    // t = 1.
    const double t = i / 13.0, u = 1.0 - t;
    const double x = u * u * muzzleX + 2 * u * t * bendX + t * t * kCreatureX;
    const double y = u * u * muzzleY + 2 * u * t * bendY + t * t * kCreatureY;
    cairo_save(cr);
    // GuideDot draws round (3, 3), so the shift centres it on the curve.
    cairo_translate(cr, x - 3, y - 3);
    GuideDot(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, kCreatureX, kCreatureY);
  // A quadratic curve arrives along the line from its control point to its end, so this is the
  // direction of flight: about 15 degrees downwards.
  cairo_rotate(cr, std::atan2(kCreatureY - bendY, kCreatureX - bendX));
  // Speed lines behind it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // In the turned coordinates negative x is behind the creature. The lines are stroked before the
  // 3x scale, so lengths and width are in pixels; they start at -52, clear of the body's half
  // width of at most 48.
  for (const auto& [y, len] : {std::pair{-18.0, 22.0}, std::pair{0.0, 32.0}, std::pair{18.0, 20.0}}) {
    cairo_move_to(cr, -52.0, y);
    cairo_line_to(cr, -52.0 - len, y);
  }
  Rgb(cr, 255, 255, 255, 0.85);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_scale(cr, 3.0, 3.0);
  cairo_translate(cr, -16.0, -16.0);
  Punyura(cr);
  cairo_restore(cr);

  // What it is flying at.
  TargetAt(cr, 528.0, 272.0, 2.2);
  TargetAt(cr, 596.0, 216.0, 1.4);

  // The name, big and outlined, with a soft shadow.
  constexpr double kSize = 104.0;
  constexpr double kBaseline = 160.0;
  // This name has to match the font that WriteAll in pictures.cpp looks up beforehand; if only one
  // changes, the check no longer covers the title.
  cairo_select_font_face(cr, "IPAGothic", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // Without metric hinting the advances are not rounded to whole pixels, so the spacing below
  // follows the font's own proportions.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  // The letters sit a little closer than the font sets them, which reads as one word.
  const char* kLetters[] = {"ぷ", "に", "ゅ", "ら", "砲"};
  constexpr double kTighten = 0.9;
  double advance[5];
  double total = 0.0;
  for (int i = 0; i < 5; ++i) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, kLetters[i], &extents);
    // Reducing an advance pulls in the letters after it. If every advance were 104 px, the total
    // would be 4 x 93.6 + 83.2 = 457.6 and `left` 91.2.
    advance[i] = extents.x_advance * (i == 2 ? 0.8 : kTighten);  // the small ゅ tucks in closer
    total += advance[i];
  }
  const double left = (kWidth - total) / 2.0;
  // Builds the letters from `from` up to but not including `to`, shifted by (dx, dy). Skipped
  // letters still move x on, so a part of the word lands exactly where it stands in the whole.
  auto lettersPath = [&](double dx, double dy, int from, int to) {
    cairo_new_path(cr);
    double x = left;
    for (int i = 0; i < to; ++i) {
      if (i >= from) {
        cairo_move_to(cr, x + dx, kBaseline + dy);
        cairo_text_path(cr, kLetters[i]);
      }
      x += advance[i];
    }
  };

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  lettersPath(5, 7, 0, 5);
  Rgb(cr, 40, 60, 110, 0.25);
  cairo_set_line_width(cr, 20.0);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  lettersPath(0, 0, 0, 5);
  Rgb(cr, 90, 40, 80);
  // A stroke is centred on the outline, so 20 px reaches 10 px outwards and the white 11 px after
  // it reaches 5.5, leaving a dark rim of 4.5 px. Each colour goes round all five letters before
  // the next, so no dark rim cuts into a neighbour's white.
  cairo_set_line_width(cr, 20.0);
  cairo_stroke(cr);
  lettersPath(0, 0, 0, 5);
  Rgb(cr, 255, 255, 255);
  cairo_set_line_width(cr, 11.0);
  cairo_stroke(cr);
  // The first four letters are pink and the last is blue; both fills cover the inner half of the
  // strokes.
  lettersPath(0, 0, 0, 4);
  FillDown(cr, kBaseline, kSize, 255, 190, 210, 240, 90, 135);
  lettersPath(0, 0, 4, 5);
  FillDown(cr, kBaseline, kSize, 140, 180, 250, 50, 80, 180);
  // A glint on the upper part of the letters.
  cairo_save(cr);
  lettersPath(0, 0, 0, 5);
  // Limits the glint to the letter shapes; the band itself runs the full width from y 56 to 97.6.
  // The restore lifts the clip again for the plate.
  cairo_clip(cr);
  cairo_rectangle(cr, 0, kBaseline - kSize, kWidth, kSize * 0.4);
  Rgb(cr, 255, 255, 255, 0.22);
  cairo_fill(cr);
  cairo_restore(cr);

  // A light plate where the game writes "Click to Start !".
  paint::RoundedRect(cr, 284, 371, 174, 34, 12);
  Rgb(cr, 255, 253, 244, 0.82);
  cairo_fill_preserve(cr);
  Rgb(cr, 255, 255, 255, 0.95);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

}  // namespace art
