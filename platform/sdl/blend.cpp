// blend.cpp -- the global blend mode and drawing colour, read by every draw of the compositor
#include "platform/graphics.h"
#include "platform/sdl/backend.h"

namespace {

DrawState state = {kBlendNone, 255, 255, 255, 255};

int Clamp255(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

}  // namespace

void ResetDrawState() { state = {kBlendNone, 255, 255, 255, 255}; }

// A live reference, not a snapshot: later SetBlend or SetDrawColour calls show through it.
const DrawState& CurrentDrawState() { return state; }

void SetBlend(int mode, int parameter) {
  // An unknown mode falls back to kBlendNone; the parameter is stored even then.
  state.mode = mode == kBlendAlpha || mode == kBlendAdd ? mode : kBlendNone;
  state.parameter = Clamp255(parameter);
}

void SetDrawColour(int r, int g, int b) {
  state.red = Clamp255(r);
  state.green = Clamp255(g);
  state.blue = Clamp255(b);
}

int MakeColour(int r, int g, int b) {
  // Clamping first keeps a channel from spilling into its neighbour: (300, -5, 16) gives
  // 0xFFFF0010.
  unsigned value = 0xFF000000u | static_cast<unsigned>(Clamp255(r)) << 16 |
                   static_cast<unsigned>(Clamp255(g)) << 8 | static_cast<unsigned>(Clamp255(b));
  // Negative as an int, since the top bit is set.
  return static_cast<int>(value);
}
