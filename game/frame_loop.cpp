// frame_loop.cpp -- the frame loop's pass, mouse sampling, the phase steps and the restart
#include "game/frame_loop.h"

#include "game/aim.h"
#include "game/asset_files.h"
#include "game/images.h"
#include "game/particles.h"
#include "game/score_file.h"
#include "game/shot.h"
#include "game/targets.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

// The flag rather than the handle decides whether to load, so a picture that cannot be loaded is
// tried once per title, not on every frame.
void StepTitle(GameRecord* game) {
  if (!game->titleShown) {
    game->titleImage = LoadImage(kTitlePicture);
    game->titleShown = true;
  }
  if (IsClick(*game)) game->phase = Loading;  // the title still shows on this frame
}

// Runs one frame after the click, since that frame's DrawFrame still gets the title handle.
// Clearing the flag lets the next Title phase load the picture again.
void LeaveTitle(GameRecord* game) {
  ReleaseImage(game->titleImage);
  game->titleImage = kNoImage;
  game->titleShown = false;
}

}  // namespace

// The previous count is kept before the new sample, which is what IsClick compares. A button held
// for three frames gives heldFrames 1, 2, 3, 0 and prevHeldFrames 0, 1, 2, 3: the fourth frame is
// the click, and the fifth, with both at 0, moves the aim again.
void ReadMouse(GameRecord* game) {
  game->prevHeldFrames = game->heldFrames;
  if (GetMouseButtons() & kMouseLeft) {
    game->heldFrames += 1;
  } else {
    game->heldFrames = 0;
  }
  // The aim freezes from the press until the frame after the release.
  if (game->heldFrames == 0 && game->prevHeldFrames == 0) {
    GetMousePoint(&game->mouseX, &game->mouseY);
    game->aimAngle = AimAngleTo(game->mouseX, game->mouseY);
  }
}

// Takes one step per call; a phase set here has its own step run on the next frame at the
// earliest.
bool StepPhase(GameRecord* game) {
  switch (game->phase) {
    case Title:
      StepTitle(game);
      break;
    case Loading:
      LeaveTitle(game);
      LoadGameImages(game);
      game->phase = Ready;
      break;
    case Ready:
      // Only a press that begins here charges, not one held over from before.
      if (game->heldFrames == 1) {
        game->pressX = game->mouseX;
        game->pressY = game->mouseY;
        game->phase = Charging;
      }
      break;
    case Charging:
      if (IsClick(*game) || game->heldFrames >= kAutoFireFrames) {
        // On the release frame heldFrames is already 0, so the length of the hold is in
        // prevHeldFrames. A hold that fires by itself at 200 frames gives a charge of 199, the
        // same as letting go after 199.
        game->charge = game->prevHeldFrames;
        game->phase = Launch;
      }
      break;
    case Launch:
      FireShot(game);
      game->phase = Flight;
      break;
    case Flight:
      if (AdvanceShot(game)) game->phase = RoundEnd;
      break;
    case RoundEnd:
      SettleRound(game);
      break;
    case GameOver:
      // Reached on every frame of the result screen, and before Restart, which clears
      // highScoreSaved for the next game.
      SaveHighScoreOnce(game);
      if (IsClick(*game)) {
        Restart(game);
        return true;
      }
      break;
  }
  return false;
}

void UpdateHelpFlags(GameRecord* game) {
  if (game->score == 0) game->showHelp = true;
  if (game->score == 1 && game->phase == RoundEnd) game->showHelp = false;
  // The warning shows from aiming with the block's first score until the next flight ends.
  if (game->score == kBlockTier && game->phase == Ready) game->showBlockWarning = true;
  if (game->score == kBlockTier + 1 && game->phase == RoundEnd) game->showBlockWarning = false;
}

// The high score, the frame count and the particle pool carry over into the next game. The
// pictures released here are loaded again when the Loading phase comes round.
void Restart(GameRecord* game) {
  ReleaseGameImages(game);
  game->lives = kStartLives;
  game->score = 0;
  game->targetMoving = 0;
  game->bobSpeed = kBobSpeedSlow;
  PlaceFirstTarget(game);
  game->blockX = -50;
  game->blockY = -50;
  game->showBlockWarning = false;
  game->showHelp = true;
  game->highScoreSaved = false;
  game->phase = Title;
}

void AdvanceEffects(GameRecord* game) {
  // RunFrame has already counted this frame, so puffs come at counts 1, 301, 601 and so on.
  if (game->frameCount % kFogInterval == 1) EmitFog(&game->particles, game->fogImage);
  AdvanceParticles(&game->particles);
  if (game->targetMoving) game->targetY = BobbingTargetY(*game);
}

int RunFrame(GameRecord* game) {
  ClearScreen();
  if (IsEscapeDown()) {
    SaveNewBestOnQuit(game);
    PlatformShutdown();
    return -1;
  }
  AdvanceBobbing(game);
  game->frameCount += 1;
  ReadMouse(game);
  // The mouse must be sampled first, as the phase step reads this frame's counts and aim.
  if (!StepPhase(game)) UpdateHelpFlags(game);
  AdvanceEffects(game);
  DrawFrame(*game);
  PresentFrame();
  if (ProcessMessages() == -1) {
    SaveNewBestOnQuit(game);
    PlatformShutdown();
    return 0;
  }
  return kKeepRunning;
}
