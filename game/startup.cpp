// startup.cpp -- opens the window and fills the game record before the first frame
#include "game/startup.h"

#include "game/asset_files.h"
#include "game/frame_loop.h"
#include "game/random.h"
#include "game/score_file.h"
#include "game/targets.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/text.h"

int StartUp(GameRecord* game) {
  if (PlatformInit("ぷにゅら砲", kScreenWidth, kScreenHeight) == -1) return -1;
  // One seed for both random streams, the only seeding in the game: with it in Log.txt, a run
  // replays from its inputs.
  const unsigned seed = static_cast<unsigned>(CalendarTime());
  SeedRandom(seed);
  WriteLog("random seed %u", seed);
  game->textColour = MakeColour(64, 64, 64);
  ClearParticles(&game->particles);
  game->bgmSound = LoadSound(kMusic);
  game->bigFont = CreateFontToHandle(nullptr, 70, 3);
  PlaceFirstTarget(game);
  ReadScoreFile(game);
  PlaySoundLooping(game->bgmSound);
  if (ProcessMessages() == -1) {
    PlatformShutdown();
    return 0;
  }
  return kKeepRunning;
}
