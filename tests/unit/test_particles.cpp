// test_particles.cpp -- the 1000-slot ring, the fades, the order of advance and draw
#include <cmath>
#include <vector>

#include "game_fixture.h"
#include "platform/graphics.h"
#include "render/particles.h"

namespace {

class ParticleTest : public GameTest {
 protected:
  ParticleTest() { ClearParticles(&pool); }
  // SetBlend and draw of the one live particle on each frame until it dies.
  std::vector<std::pair<int, int>> FadeOf(int lifeFrames) {
    std::vector<std::pair<int, int>> out;  // (additive parameter, drawn?)
    for (int frame = 0; frame < lifeFrames + 2; ++frame) {
      fake::Get().calls.clear();
      AdvanceParticles(&pool);
      DrawParticles(pool);
      int parameter = -1;
      int draws = 0;
      for (const auto& c : fake::Get().calls) {
        if (c.op == "SetBlend" && c.args[0] == kBlendAdd) parameter = int(c.args[1]);
        if (c.op == "DrawImageRotated2") ++draws;
      }
      out.push_back({parameter, draws});
    }
    return out;
  }
  ParticlePool pool;
};

TEST_F(ParticleTest, RingWrapsAfterAThousandEmissionsAndOverwritesTheOldest) {
  for (int i = 0; i < kParticleCount; ++i) EmitFog(&pool, 5);
  EXPECT_EQ(pool.nextSlot, 0);
  pool.slots[0].life = 3;
  EmitSplash(&pool, 9, 321);
  EXPECT_EQ(pool.nextSlot, 1);
  EXPECT_EQ(pool.slots[0].image, 9);
  EXPECT_EQ(pool.slots[0].life, 20);
  EXPECT_EQ(pool.slots[0].x, 321);
  EXPECT_EQ(pool.slots[1].image, 5);
}

// The advance visits only the live slots, yet shows exactly what a sweep of all thousand would:
// every active slot once, in index order, through wraps of the ring, slots overwritten while
// live and particles of every lifetime dying in between.
TEST_F(ParticleTest, AdvanceShowsEveryActiveSlotOnceInIndexOrderThroughWrapsOfTheRing) {
  for (int frame = 0; frame < 2500; ++frame) {
    // Bursts of up to fifteen now and then, a splash or a fog puff between: the ring wraps
    // with puffs still drifting and bursts landing on slots below them.
    int emissions = frame % 7 == 0 ? 15 : frame % 3 == 0 ? 1 : 0;
    for (int i = 0; i < emissions; ++i) {
      if (i % 5 == 1 || frame % 11 == 0) {
        EmitSplash(&pool, 9, 300);
      } else if (frame % 13 == 0) {
        EmitFog(&pool, 5);
      } else {
        EmitHitBurst(&pool, 9, 200, 100);
      }
    }
    std::vector<int> expected;
    for (int slot = 0; slot < kParticleCount; ++slot) {
      if (pool.slots[slot].active) expected.push_back(slot);
    }
    AdvanceParticles(&pool);
    ASSERT_EQ(std::vector<int>(pool.shownSlots, pool.shownSlots + pool.shownCount), expected)
        << "frame " << frame << ", next slot " << pool.nextSlot;
  }
}

TEST_F(ParticleTest, SplashFadesToZeroOnItsTwentiethFrameAndBurstOnItsTenth) {
  EmitSplash(&pool, 9, 300);
  auto splash = FadeOf(20);
  EXPECT_EQ(splash[0], std::make_pair(190, 1)) << "advanced once before the first draw";
  EXPECT_EQ(splash[19], std::make_pair(0, 1)) << "drawn on the frame it dies";
  EXPECT_EQ(splash[20], std::make_pair(-1, 0));
  EXPECT_EQ(pool.slots[0].active, 0);

  ClearParticles(&pool);
  EmitHitBurst(&pool, 9, 200, 100);
  auto burst = FadeOf(10);
  EXPECT_EQ(burst[0], std::make_pair(90, 1));
  EXPECT_EQ(burst[9], std::make_pair(0, 1));
  EXPECT_EQ(burst[10], std::make_pair(-1, 0));
}

TEST_F(ParticleTest, EachDrawIsAdditiveInWhiteAtTheAdvancedPositionThenAlphaIsRestored) {
  EmitSplash(&pool, 9, 300);
  const Particle p = pool.slots[0];
  AdvanceParticles(&pool);
  DrawParticles(pool);
  const auto& calls = fake::Get().calls;
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].args, (std::vector<double>{kBlendAdd, 190}));
  EXPECT_EQ(calls[1].args, (std::vector<double>{255, 255, 255}));
  EXPECT_EQ(calls[2].op, "DrawImageRotated2");
  EXPECT_EQ(calls[2].args[0], static_cast<int>(300 + p.vx));
  EXPECT_EQ(calls[2].args[1], static_cast<int>(480 + p.vy));
  EXPECT_EQ(calls[2].args[2], 50);
  EXPECT_EQ(calls[2].args[4], 0.1);
  EXPECT_EQ(calls[3].args, (std::vector<double>{kBlendAlpha, 255}));
}

// Thin slivers (a tenth as high as long) along their direction of flight, flying out at 5 to
// 15 px a frame and growing as they go.
TEST_F(ParticleTest, BurstStreaksLieAlongTheirFlightAndGrow) {
  for (int i = 0; i < 30; ++i) EmitHitBurst(&pool, 9, 200, 100);
  const ParticlePool emitted = pool;
  AdvanceParticles(&pool);
  for (int i = 0; i < 30; ++i) {
    const Particle& p = pool.slots[i];
    EXPECT_NEAR(std::atan2(p.vy, p.vx), std::remainder(p.angle, 2 * kPi), 1e-9);
    double speed = std::hypot(p.vx, p.vy);
    EXPECT_GE(speed, 5.0 - 1e-9);
    EXPECT_LT(speed, 15.0);
    EXPECT_NEAR(p.scaleY, p.scaleX / 10, 1e-12);
    EXPECT_GT(p.scaleX, emitted.slots[i].scaleX);
  }
}

TEST_F(ParticleTest, FogEmittedBeforeTheImagesAreLoadedNeverShows) {
  StartGame();
  Frame(0);  // frame 1 emits the first fog, on the title: no fog image yet
  ASSERT_EQ(game->particles.nextSlot, 1);
  EXPECT_EQ(game->particles.slots[0].image, -1);
  ToReady();
  Frames(5, 0);
  bool shown = false;
  for (const auto& c : fake::CallsOf("DrawImageRotated2")) shown |= c.drew;
  EXPECT_FALSE(shown);
  EXPECT_EQ(game->particles.slots[0].active, 1) << "still drifting, just invisible";
}

TEST_F(ParticleTest, FogDriftsInFromTheRightEveryThreeHundredFrames) {
  StartGame();
  ToReady();
  while (game->frameCount % 300 != 0) Frame(0);
  int before = game->particles.nextSlot;
  Frame(0);
  ASSERT_EQ(game->particles.nextSlot, before + 1);
  const Particle& fog = game->particles.slots[before];
  EXPECT_EQ(fog.image, game->fogImage);
  EXPECT_EQ(fog.x, 699.0);
  EXPECT_GE(fog.scaleX, 0.75);
  EXPECT_LE(fog.scaleX, 1.24);
  EXPECT_EQ(fog.life, 999);
}

}  // namespace
