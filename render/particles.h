// particles.h -- draws the particle pool: every slot the frame has advanced, added onto what lies below
#pragma once

#include "game/particles.h"

// Called by the scene between the charge ring and the guide; leaves alpha blending at 255.
void DrawParticles(const ParticlePool& pool);
