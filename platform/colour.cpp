// colour.cpp -- MakeColour, the one packing of a colour value for every platform backend
#include "platform/graphics.h"

namespace {

unsigned Clamp255(int value) { return static_cast<unsigned>(value < 0 ? 0 : value > 255 ? 255 : value); }

}  // namespace

int MakeColour(int r, int g, int b) {
  return static_cast<int>(0xFF000000u | Clamp255(r) << 16 | Clamp255(g) << 8 | Clamp255(b));
}
