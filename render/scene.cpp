// scene.cpp -- the whole frame from the record: title, background, effects, cannon, target, block, HUD, results
#include <cmath>
#include <cstdio>

#include "game/frame_loop.h"
#include "game/game_record.h"
#include "game/shot.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "render/particles.h"
#include "render/result_screen.h"
#include "render/title_screen.h"

namespace {

constexpr int kGuideSteps = 10;  // frames of the full-power path, a dot on every second

// Grows and fades in with the charge, shrinks and fades out past its peak.
void DrawChargeRing(const GameRecord& game) {
  int v = EffectiveCharge(game.heldFrames);
  SetBlend(kBlendAlpha, v);
  SetDrawColour(255, 0, 0);
  DrawImageRotated(static_cast<int>(kPivotX), static_cast<int>(kPivotY), 50, 50, 1.0 + 0.01 * v,
                   0.0, game.chargeRingImage);
  SetBlend(kBlendNone, 0);
  SetDrawColour(255, 255, 255);
}

// Five dots on the path a full-power shot would take from the muzzle.
void DrawGuide(const GameRecord& game) {
  SetBlend(kBlendAlpha, 100);
  double angle = game.aimAngle;  // the aim the update took from the pointer this frame
  double c = std::cos(angle);
  double s = std::sin(angle);
  double px = kPivotX + kMuzzleDistance * c;
  double py = kPivotY + kMuzzleDistance * s;
  double dx = kFullPowerSpeed * c;
  double dy = kFullPowerSpeed * s;
  for (int i = 0; i < kGuideSteps; ++i) {
    if (i % 2 == 0) {
      DrawImageRotated(static_cast<int>(px), static_cast<int>(py), 0, 0, 1.0, angle,
                       game.guideDotImage);
    }
    px += dx;
    py += dy;
    dy += kGravity;
  }
  SetBlend(kBlendAlpha, 255);
}

constexpr int kDefaultFont = -1;

// A HUD line: a label and a number, formatted again only when the number changes, which
// while the player aims is never.
struct NumberLine {
  const char* label;
  int value = 0;
  bool made = false;
  char text[32] = {};
};

NumberLine scoreLine{"SCORE:"};
NumberLine livesLine{"    × "};
NumberLine highScoreLine{"HIGH SCORE:"};

void DrawNumberLine(int x, int y, int colour, NumberLine* line, int value) {
  if (!line->made || line->value != value) {
    std::snprintf(line->text, sizeof line->text, "%s%d", line->label, value);
    line->value = value;
    line->made = true;
  }
  DrawStringWithFont(x, y, line->text, colour, kDefaultFont);
}

void DrawHud(const GameRecord& game) {
  DrawNumberLine(10, 10, game.textColour, &scoreLine, game.score);
  DrawNumberLine(10, 35, game.textColour, &livesLine, game.lives);
  DrawNumberLine(10, 70, game.textColour, &highScoreLine, game.highScore);
  if (game.showHelp) {
    DrawText(400, 20, game.textColour, "①マウスで方角決定");
    DrawText(400, 40, game.textColour, "②クリック長押しで溜め");
    DrawText(400, 60, game.textColour, "③クリックを離して発射！");
  }
  if (game.showBlockWarning) DrawText(200, 20, game.textColour, "黄色いブロックには当たらないように！");
}

// Background, effects, cannon, projectile, target, score panel and block, in every phase; the
// slots of pictures not loaded draw nothing, which keeps the title clean.
void DrawScene(const GameRecord& game) {
  DrawImage(0, 0, game.backgroundImage);
  if (game.phase == Charging) DrawChargeRing(game);
  DrawParticles(game.particles);
  SetBlend(kBlendAlpha, 255);
  if (game.phase == Ready || game.phase == Charging) DrawGuide(game);

  DrawImageRotated(static_cast<int>(game.shotX), static_cast<int>(game.shotY), 16, 16, 1.0,
                   game.aimAngle, game.creatureImage);
  DrawImageRotated(static_cast<int>(kPivotX), static_cast<int>(kPivotY), -10, 20, 1.0,
                   game.aimAngle, game.barrelImage);
  DrawImage(kCannonBaseX, kCannonBaseY, game.cannonBaseImage);
  DrawImageRotated(game.targetX, game.targetY, 16, 16, 1.0, 0.0, game.targetImage);

  SetBlend(kBlendAdd, 200);
  DrawImageRotated(5, 5, 0, 0, 1.3, 0.0, game.frameImage);
  SetBlend(kBlendAlpha, 255);
  DrawImage(10, 30, game.livesIconImage);
  DrawImageRotated(game.blockX, game.blockY, 16, 16, 1.0, 0.0, game.blockImage);
}

}  // namespace

void DrawFrame(const GameRecord& game) {
  if (game.titleShown) DrawTitleScreen(game);
  DrawScene(game);
  if (game.phase != Title) DrawHud(game);
  if (game.phase == GameOver) DrawResultTexts(game);
}
