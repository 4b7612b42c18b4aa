// particles.h -- the fixed pool of fog, hit-burst and splash particles: emitted into a ring, advanced once a frame
#pragma once

constexpr int kParticleCount = 1000;
constexpr int kFogInterval = 300;  // frames between fog puffs

struct Particle {
  double x, y;               // position of the pivot on the screen
  int pivotX, pivotY;        // pivot inside the image, image pixels
  double vx, vy;             // px per frame
  double scaleX, scaleY;
  double scaleXStep, scaleYStep;  // per frame
  double alpha;              // its integer part is the additive-blend parameter
  double alphaStep;          // per frame
  double angle;              // radians
  double angleStep;          // radians per frame
  int active;
  int life;                  // frames left
  int image;                 // fixed at emission
};

struct ParticlePool {
  Particle slots[kParticleCount];
  int nextSlot;              // the slot the next emission overwrites
  // The active slots, in index order: the advance visits these, not all thousand.
  int liveSlots[kParticleCount];
  int liveCount;
  // The slots the last advance moved, in index order: what the frame draws, including a
  // particle whose life ran out in that advance.
  int shownSlots[kParticleCount];
  int shownCount;
};

void ClearParticles(ParticlePool* pool);  // Called once at start-up
void EmitFog(ParticlePool* pool, int image);
void EmitHitBurst(ParticlePool* pool, int image, int x, int y);
void EmitSplash(ParticlePool* pool, int image, int x);
// Called once per frame before the drawing: moves, fades and ages every active slot in index
// order; a slot whose life runs out turns inactive but is still shown on this frame.
void AdvanceParticles(ParticlePool* pool);
