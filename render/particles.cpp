// particles.cpp -- draws the fog, hit-burst and splash particles the frame has advanced, in slot order
#include "render/particles.h"

#include "platform/graphics.h"

void DrawParticles(const ParticlePool& pool) {
  for (int k = 0; k < pool.shownCount; ++k) {
    const Particle& p = pool.slots[pool.shownSlots[k]];
    SetBlend(kBlendAdd, static_cast<int>(p.alpha));
    SetDrawColour(255, 255, 255);
    DrawImageRotated2(static_cast<int>(p.x), static_cast<int>(p.y), p.pivotX, p.pivotY, p.scaleX,
                      p.scaleY, p.angle, p.image);
  }
  SetBlend(kBlendAlpha, 255);
}
