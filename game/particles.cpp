// particles.cpp -- emits fog, hit bursts and splashes into the ring and advances them
#include "game/particles.h"

#include <cmath>

#include "game/random.h"

namespace {

// A slot turning active joins the live ones in its place by index. Emissions go round the ring
// upwards, so it mostly goes at the end.
void AddLive(ParticlePool* pool, int slot) {
  int k = pool->liveCount;
  while (k > 0 && pool->liveSlots[k - 1] > slot) {
    pool->liveSlots[k] = pool->liveSlots[k - 1];
    --k;
  }
  pool->liveSlots[k] = slot;
  pool->liveCount += 1;
}

// The next slot, overwritten whatever it held.
Particle* NextSlot(ParticlePool* pool, int image) {
  int slot = pool->nextSlot;
  Particle* p = &pool->slots[slot];
  pool->nextSlot = (slot + 1) % kParticleCount;
  if (!p->active) AddLive(pool, slot);
  *p = Particle{};
  p->active = 1;
  p->image = image;
  return p;
}

}  // namespace

void ClearParticles(ParticlePool* pool) {
  for (Particle& p : pool->slots) p.active = 0;
  pool->nextSlot = 0;
  pool->liveCount = 0;
  pool->shownCount = 0;
}

void EmitFog(ParticlePool* pool, int image) {
  Particle* p = NextSlot(pool, image);
  p->x = 700.0;
  p->y = RandomUpTo(200);
  p->pivotX = 50;
  p->pivotY = 50;
  p->vx = -1.0;
  p->vy = 0.0;
  p->scaleX = (RandomNumber() % 50 + 75) * 0.01;
  p->scaleY = 1.0;
  p->alpha = 200.0;
  p->alphaStep = -0.02;
  p->life = 1000;
}

void EmitHitBurst(ParticlePool* pool, int image, int x, int y) {
  Particle* p = NextSlot(pool, image);
  p->x = x;
  p->y = y;
  p->pivotX = 16;
  p->pivotY = 16;
  double speed = (RandomNumber() % 1000) * 0.01 + 5.0;
  double direction = (RandomNumber() % 6280) * 0.001;
  p->vx = speed * std::cos(direction);
  p->vy = speed * std::sin(direction);
  p->scaleX = 1.0;
  p->scaleY = 0.1;
  p->scaleXStep = 0.1;
  p->scaleYStep = 0.01;
  p->alpha = 100.0;
  p->alphaStep = -10.0;
  p->angle = direction;  // the streak lies along its flight
  p->life = 10;
}

void EmitSplash(ParticlePool* pool, int image, int x) {
  Particle* p = NextSlot(pool, image);
  p->x = x;
  p->y = 480.0;
  p->pivotX = 50;
  p->pivotY = 50;
  double speed = RandomUpTo(100) * 0.1 + 1.0;
  double direction = -RandomUpTo(3140) * 0.001;  // upward half-circle, no gravity
  p->vx = speed * std::cos(direction);
  p->vy = speed * std::sin(direction);
  p->scaleX = 0.1;
  p->scaleY = 0.1;
  p->alpha = 200.0;
  p->alphaStep = -10.0;
  p->life = 20;
}

void AdvanceParticles(ParticlePool* pool) {
  pool->shownCount = 0;
  int stillLive = 0;
  for (int k = 0; k < pool->liveCount; ++k) {
    int slot = pool->liveSlots[k];
    Particle& p = pool->slots[slot];
    if (!p.active) continue;
    pool->shownSlots[pool->shownCount++] = slot;
    p.x += p.vx;
    p.y += p.vy;
    p.scaleX += p.scaleXStep;
    p.scaleY += p.scaleYStep;
    p.angle += p.angleStep;
    p.alpha += p.alphaStep;
    p.life -= 1;
    if (p.life <= 0) {
      p.active = 0;
    } else {
      pool->liveSlots[stillLive++] = slot;
    }
  }
  pool->liveCount = stillLive;
}
