// test_whole_game.cpp -- whole games as a player plays them: every screen on the way, and the high score file
#include "e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class WholeGame : public EndToEnd {};

TEST_F(WholeGame, ThreeMissesLeadToTheResultAndBackToTheTitle) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto game = NewSession("game");
  ASSERT_TRUE(game->Start()) << game->problem();
  // The first shot is held for a second: the red ring pulses round the cannon meanwhile.
  Looks looks;
  ASSERT_NO_FATAL_FAILURE(PlayWholeGame(*game, scenery_, 1000, &looks));
  EXPECT_EQ(looks.savedScore, "0");
  EXPECT_GE(RedRingPixels(looks.charging, looks.aiming), 1000)
      << "no red ring round the cannon while charging";
  // The cannon stands on the background at the lower left.
  EXPECT_GT(CountChanged(looks.playfield, scenery_.background, kCannonBox, 40),
            kCannonBox.w * kCannonBox.h / 5);
}

TEST_F(WholeGame, HighScoreSurvivesAGameAndARestart) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  fs::path folder = MakeGameFolder(here_ / "game", dist_, Assets::kLinked);
  WriteFile(folder / "score.txt", "7");

  Picture sevenLine;
  {
    auto game = SessionIn(folder);
    ASSERT_TRUE(game->Start()) << game->problem();
    Looks looks;
    ASSERT_NO_FATAL_FAILURE(PlayWholeGame(*game, scenery_, 100, &looks));
    sevenLine = looks.playfield;
    EXPECT_GE(HudInk(looks.playfield, scenery_.background, kHighScoreLine), 25)
        << "nothing written where the high score goes";
    EXPECT_EQ(looks.savedScore, "7") << "a game of 0 points lowered the high score";
    EXPECT_EQ(ReadFile(folder / "score.txt"), "7");
  }
  {
    auto game = SessionIn(folder);
    ASSERT_TRUE(game->Start()) << game->problem();
    ASSERT_TRUE(SeeTitle(*game, scenery_, "restart-title"));
    EXPECT_EQ(ReadFile(folder / "score.txt"), "7") << "starting again rewrote the high score";
    Picture playfield;
    ASSERT_TRUE(ClickIntoPlayfield(*game, scenery_, &playfield));
    EXPECT_LE(CountChanged(playfield, sevenLine, kHighScoreLine, kChangeThreshold), 5)
        << "the high score line reads differently after a restart";
    EscapeQuits(*game);
    EXPECT_EQ(ReadFile(folder / "score.txt"), "7");
  }
  {
    // Beside a folder without a score file the line must read differently, or the 7 was never shown.
    auto game = NewSession("fresh");
    ASSERT_TRUE(game->Start()) << game->problem();
    ASSERT_TRUE(SeeTitle(*game, scenery_, "fresh-title"));
    Picture playfield;
    ASSERT_TRUE(ClickIntoPlayfield(*game, scenery_, &playfield));
    EXPECT_GE(CountChanged(playfield, sevenLine, kHighScoreLine, kChangeThreshold), 10)
        << "the high score line of a fresh folder looks like the one of the folder holding 7";
    EXPECT_EQ(ReadFile(game->folder() / "score.txt"), "0");
    EscapeQuits(*game);
  }
}

}  // namespace
}  // namespace e2e
