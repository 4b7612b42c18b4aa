// aim.h -- the cannon's aim angle, measured from the aim origin and clamped
#pragma once

#include <cmath>

#include "game/game_record.h"

// Straight right (0) to straight up (-pi/2); pointing below or behind the
// cannon clamps to the nearer end.
inline double AimAngleTo(int x, int y) {
  double angle = std::atan2(y - kAimOriginY, x - kAimOriginX);
  if (angle >= 0.0) return 0.0;
  if (angle <= -kPi / 2) return -kPi / 2;
  return angle;
}
