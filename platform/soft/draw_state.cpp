// draw_state.cpp -- SetBlend and SetDrawColour: the state every later image and text is drawn with
#include "platform/soft/draw_state.h"

#include "platform/graphics.h"

namespace {

DrawState state;

}  // namespace

const DrawState& CurrentDrawState() { return state; }

void ResetDrawState() { state = DrawState(); }

void SetBlend(int mode, int parameter) {
  state.mode = mode == kBlendAlpha || mode == kBlendAdd ? mode : kBlendNone;
  state.parameter = Clamp255(parameter);
}

void SetDrawColour(int r, int g, int b) {
  state.red = Clamp255(r);
  state.green = Clamp255(g);
  state.blue = Clamp255(b);
}
