// draw_state.h -- the global blend mode and drawing colour, as the draws read them when they are made
#pragma once

struct DrawState {
  int mode = 0;         // kBlendNone, kBlendAlpha or kBlendAdd
  int parameter = 255;  // 0..255
  int red = 255;        // the drawing colour, each 0..255
  int green = 255;
  int blue = 255;
};

const DrawState& CurrentDrawState();
void ResetDrawState();  // Called when the back buffer is made: no blending, plain colour
