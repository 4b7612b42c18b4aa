// colour.cpp -- MakeColour, the one packing of a colour value for every platform backend
#include "platform/graphics.h"

int MakeColour(int r, int g, int b) {
  return static_cast<int>(0xFF000000u | Clamp255(r) << 16 | Clamp255(g) << 8 | Clamp255(b));
}
