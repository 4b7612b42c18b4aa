// images.cpp -- loads and releases the twelve game pictures as one set
#include "game/images.h"

#include "platform/graphics.h"

namespace {

struct ImageFile {
  const char* path;
  int GameRecord::*slot;
};

// Loading order of the set.
constexpr ImageFile kGameImages[] = {
    {"picture/punyura.png", &GameRecord::creatureImage},
    {"picture/taihou+.png", &GameRecord::cannonBaseImage},
    {"picture/hou.png", &GameRecord::barrelImage},
    {"picture/target.png", &GameRecord::targetImage},
    {"picture/maru2.png", &GameRecord::chargeRingImage},
    {"picture/haikei.png", &GameRecord::backgroundImage},
    {"picture/fog.png", &GameRecord::fogImage},
    {"picture/hougaku+.png", &GameRecord::guideDotImage},
    {"picture/zannki.png", &GameRecord::livesIconImage},
    {"picture/waku.png", &GameRecord::frameImage},
    {"picture/maru3.png", &GameRecord::splashImage},
    {"picture/block.png", &GameRecord::blockImage},
};

}  // namespace

void LoadGameImages(GameRecord* game) {
  for (const ImageFile& file : kGameImages) game->*file.slot = LoadImage(file.path);
}

void ReleaseGameImages(GameRecord* game) {
  for (const ImageFile& file : kGameImages) {
    ReleaseImage(game->*file.slot);
    game->*file.slot = kNoImage;
  }
}
