// blend.cpp -- the global blend mode and drawing colour, applied to each texture before its copy
#include "platform/graphics.h"
#include "platform/sdl/backend.h"

namespace {

int blendMode = kBlendNone;
int blendParameter = 255;
int drawRed = 255;
int drawGreen = 255;
int drawBlue = 255;

int Clamp255(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// a * b / 255, rounded
Uint8 Multiply(int a, int b) { return static_cast<Uint8>((a * b + 127) / 255); }

}  // namespace

void ResetDrawState() {
  blendMode = kBlendNone;
  blendParameter = 255;
  drawRed = drawGreen = drawBlue = 255;
}

void SetBlend(int mode, int parameter) {
  blendMode = mode == kBlendAlpha || mode == kBlendAdd ? mode : kBlendNone;
  blendParameter = Clamp255(parameter);
}

void SetDrawColour(int r, int g, int b) {
  drawRed = Clamp255(r);
  drawGreen = Clamp255(g);
  drawBlue = Clamp255(b);
}

int MakeColour(int r, int g, int b) {
  unsigned value = 0xFF000000u | static_cast<unsigned>(Clamp255(r)) << 16 |
                   static_cast<unsigned>(Clamp255(g)) << 8 | static_cast<unsigned>(Clamp255(b));
  return static_cast<int>(value);
}

SDL_Color CurrentModulation(SDL_Texture* texture, int rgb, bool opaque) {
  // Every mode blends by the picture's own alpha; ADD multiplies the added colour by the
  // source alpha, which the alpha modulation scales by the parameter. Blending a wholly
  // opaque picture at full opacity is a plain copy.
  bool fullOpacity = blendMode == kBlendNone || blendParameter == 255;
  SDL_SetTextureBlendMode(texture, blendMode == kBlendAdd       ? SDL_BLENDMODE_ADD
                                   : opaque && fullOpacity      ? SDL_BLENDMODE_NONE
                                                                : SDL_BLENDMODE_BLEND);
  SDL_Color modulation;
  modulation.r = Multiply(drawRed, (rgb >> 16) & 0xFF);
  modulation.g = Multiply(drawGreen, (rgb >> 8) & 0xFF);
  modulation.b = Multiply(drawBlue, rgb & 0xFF);
  modulation.a = static_cast<Uint8>(blendMode == kBlendNone ? 255 : blendParameter);
  return modulation;
}

void ApplyDrawState(SDL_Texture* texture, int rgb, bool opaque) {
  SDL_Color modulation = CurrentModulation(texture, rgb, opaque);
  SDL_SetTextureAlphaMod(texture, modulation.a);
  SDL_SetTextureColorMod(texture, modulation.r, modulation.g, modulation.b);
}
