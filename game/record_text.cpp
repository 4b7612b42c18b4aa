// record_text.cpp -- the game record as one line of text, for comparing a run on two platforms
#include "game/record_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/fnv1a.h"

namespace {

// The particles' numbers, not their image handles.
std::uint64_t PoolDigest(const ParticlePool& pool, int* active) {
  std::uint64_t hash = kFnv1aStart;
  *active = 0;
  for (const Particle& p : pool.slots) {
    // An inactive slot keeps the numbers of its last particle, which no longer affect the game, so
    // they stay out of the digest.
    if (!p.active) continue;
    ++*active;
    // The fields are copied into plain arrays because hashing the struct itself would take in the
    // image handle and any padding bytes. The digest works on the raw bytes, so even a last-bit
    // difference in one double changes it.
    const double numbers[] = {p.x, p.y, p.vx, p.vy, p.scaleX, p.scaleY, p.scaleXStep,
                              p.scaleYStep, p.alpha, p.alphaStep, p.angle, p.angleStep};
    hash = Fnv1a(hash, numbers, sizeof numbers);
    const int ints[] = {p.pivotX, p.pivotY, p.life};
    hash = Fnv1a(hash, ints, sizeof ints);
  }
  // Two pools with equal live particles still differ if their next emission would land in
  // different slots.
  hash = Fnv1a(hash, &pool.nextSlot, sizeof pool.nextSlot);
  return hash;
}

}  // namespace

// The size must be at least 1, so that there is room for the terminator that the length count
// relies on.
int FormatRecord(const GameRecord& g, char* out, size_t size) {
  int active = 0;
  std::uint64_t digest = PoolDigest(g.particles, &active);
  int length = std::snprintf(
      out, size,
      "phase=%d heldFrames=%d prevHeldFrames=%d mouse=%d,%d aimAngle=%.17g press=%d,%d "
      "charge=%d shot=%.17g,%.17g shotV=%.17g,%.17g hit=%d scored=%d deflected=%d "
      "target=%d,%d targetRadius=%.17g targetAngle=%.17g targetMoving=%d bob=%d,%d,%d "
      "block=%d,%d score=%d lives=%d highScore=%d highScoreText=\"%s\" showHelp=%d "
      "showBlockWarning=%d frameCount=%d particles=%d,%d,%016llx",
      g.phase, g.heldFrames, g.prevHeldFrames, g.mouseX, g.mouseY, g.aimAngle, g.pressX,
      g.pressY, g.charge, g.shotX, g.shotY, g.shotVX, g.shotVY, g.hitThisShot, g.scoredThisShot,
      g.deflected, g.targetX, g.targetY, g.targetRadius, g.targetAngle, g.targetMoving,
      g.bobPhase, g.bobOffset, g.bobSpeed, g.blockX, g.blockY, g.score, g.lives, g.highScore,
      g.highScoreText, g.showHelp ? 1 : 0, g.showBlockWarning ? 1 : 0, g.frameCount, active,
      g.particles.nextSlot, static_cast<unsigned long long>(digest));
  if (length < 0) return 0;
  // snprintf returns the length the whole text would have had, so the text is measured instead: a
  // buffer of 10 bytes gives 9.
  return static_cast<int>(std::strlen(out));
}
