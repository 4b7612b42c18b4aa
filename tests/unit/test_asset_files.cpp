// test_asset_files.cpp -- the game asks for exactly the files on its list, and the build read the same list
#include <set>
#include <sstream>

#include "game/asset_files.h"
#include "game/shot.h"
#include "game_fixture.h"

namespace {

std::set<std::string> Listed() { return {std::begin(kAssetFiles), std::end(kAssetFiles)}; }

class AssetFilesTest : public GameTest {};

// The list is the set the generator makes and the packages ship: a file the game asks for by
// another path would be missing from both, and a listed file it never asks for is dead weight.
TEST_F(AssetFilesTest, TheGameAsksForEveryListedFileAndNoOther) {
  StartGame();
  ToReady();
  Frame(0, 90, 100);
  Click(90, 100);  // fired straight up, into the water
  while (game->phase != Ready) Frame(0, 90, 100);
  // A flight onto the block, then one onto the target.
  game->phase = Flight;
  game->blockX = 300;
  game->blockY = 200;
  game->shotX = 290;
  game->shotY = 200;
  game->shotVX = game->shotVY = 0;
  StepPhase(game.get());
  game->deflected = 0;
  game->shotX = game->targetX;
  game->shotY = game->targetY;
  StepPhase(game.get());

  std::set<std::string> asked;
  for (const fake::Call& c : fake::Get().calls)
    if (c.op == "LoadImage" || c.op == "LoadSound" || c.op == "PlaySoundFile") asked.insert(c.text);
  EXPECT_EQ(asked, Listed());
}

// The build takes the list from the quoted paths of game/asset_files.h; this is what it read.
TEST(AssetFiles, TheBuildReadTheSameList) {
  std::set<std::string> built;
  std::istringstream in(PUNYURA_BUILD_ASSET_FILES);
  for (std::string file; std::getline(in, file, ',');) built.insert(file);
  EXPECT_EQ(built, Listed());
  EXPECT_EQ(Listed().size(), std::size(kAssetFiles)) << "a file listed twice";
}

}  // namespace
