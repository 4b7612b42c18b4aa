// particles.h -- the fixed pool of fog, hit-burst and splash particles
#pragma once

constexpr int kParticleCount = 1000;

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
};

void ClearParticles(ParticlePool* pool);  // Called once at start-up
void EmitFog(ParticlePool* pool, int image);
void EmitHitBurst(ParticlePool* pool, int image, int x, int y);
void EmitSplash(ParticlePool* pool, int image, int x);
void UpdateAndDraw(ParticlePool* pool);  // Called once per frame by the scene drawing
