// images.cpp -- loads and releases the twelve game pictures as one set
#include "game/images.h"

#include "game/asset_files.h"
#include "platform/graphics.h"

namespace {

// Pairs a path with the record field that takes its handle, so loading and releasing walk the same
// table and a new picture needs one more row.
struct ImageFile {
  const char* path;
  int GameRecord::*slot;
};

// Loading order of the set.
constexpr ImageFile kGameImages[] = {
    {kCreaturePicture, &GameRecord::creatureImage},
    {kCannonBasePicture, &GameRecord::cannonBaseImage},
    {kBarrelPicture, &GameRecord::barrelImage},
    {kTargetPicture, &GameRecord::targetImage},
    {kChargeRingPicture, &GameRecord::chargeRingImage},
    {kBackgroundPicture, &GameRecord::backgroundImage},
    {kFogPicture, &GameRecord::fogImage},
    {kGuideDotPicture, &GameRecord::guideDotImage},
    {kLivesIconPicture, &GameRecord::livesIconImage},
    {kScorePanelPicture, &GameRecord::frameImage},
    {kSplashPicture, &GameRecord::splashImage},
    {kBlockPicture, &GameRecord::blockImage},
};

}  // namespace

// Overwrites each handle without releasing the old one, so a repeated load must come after
// ReleaseGameImages, as it does through Restart.
void LoadGameImages(GameRecord* game) {
  for (const ImageFile& file : kGameImages) game->*file.slot = LoadImage(file.path);
}

void ReleaseGameImages(GameRecord* game) {
  for (const ImageFile& file : kGameImages) {
    ReleaseImage(game->*file.slot);
    // Leaves no field holding a handle that has been given back.
    game->*file.slot = kNoImage;
  }
}
