// test_replay.cpp -- whole games played from a list of inputs through the game's entry
#include "game/game_main.h"
#include <algorithm>
#include <fstream>

#include "game_fixture.h"

namespace {

class ReplayTest : public GameTest {
 protected:
  void Add(int frames, int buttons, int x = 300, int y = 300) {
    for (int i = 0; i < frames; ++i) fake::Get().script.push_back({buttons, x, y, false});
  }
  void AddClick(int x = 300, int y = 300) {
    Add(1, 1, x, y);
    Add(1, 0, x, y);
  }
  // Aims straight up, taps, and waits for the splash: always a miss.
  void AddMiss() {
    Add(2, 0, 90, 100);
    AddClick(90, 100);
    Add(120, 0, 90, 100);
  }
};

TEST_F(ReplayTest, ThreeMissesToTheResultScreenBackToTitleThenEscape) {
  Add(10, 0);
  AddClick();  // title
  Add(2, 0);
  for (int i = 0; i < 3; ++i) AddMiss();
  Add(30, 0);
  AddClick();  // result screen
  Add(5, 0);
  fake::Get().script.push_back({0, 300, 300, true});
  EXPECT_EQ(GameMain(), -1);

  const auto& log = fake::Get().log;
  EXPECT_TRUE(log.empty()) << log.front();
  std::ifstream in("score.txt");
  std::string saved;
  in >> saved;
  EXPECT_EQ(saved, "0");
  EXPECT_EQ(fake::CallsOf("PlaySoundFile").size(), 6u) << "fire and splash, three times";
  auto texts = fake::Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "評価:E かわうそ"), texts.end());
  EXPECT_EQ(texts.back(), "Click to Start !") << "back on the title";
  EXPECT_EQ(fake::CallsOf("PlatformShutdown").size(), 1u);
  EXPECT_EQ(fake::CallsOf("LoadImage").size(), 1u + 12u + 1u) << "title, the set, title again";
}

TEST_F(ReplayTest, SameSeedSameGame) {
  auto play = [this]() {
    fake::Reset();
    Add(3, 0);
    AddClick();
    Add(2, 0, 400, 250);
    AddClick(400, 250);
    Add(150, 0, 400, 250);
    GameMain();
    std::vector<double> trail;
    for (const auto& c : fake::CallsOf("DrawImageRotated")) trail.insert(trail.end(), c.args.begin(), c.args.end());
    return trail;
  };
  auto first = play();
  auto second = play();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(ReplayTest, PictureFolderMissingStillRunsThroughEveryPhase) {
  for (const char* name : {"title", "punyura", "taihou+", "hou", "target", "maru2", "haikei", "fog",
                           "hougaku+", "zannki", "waku", "maru3", "block"})
    fake::Get().missingFiles.insert(std::string("picture/") + name + ".png");
  Add(3, 0);
  AddClick();
  Add(2, 0);
  for (int i = 0; i < 3; ++i) AddMiss();
  Add(3, 0);
  AddClick();
  Add(3, 0);
  EXPECT_EQ(GameMain(), 0) << "the window closes when the script ends";
  for (const auto& c : fake::Get().calls)
    if (c.op.rfind("DrawImage", 0) == 0) {
      EXPECT_FALSE(c.drew);
    }
  auto texts = fake::Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "GAMEOVER"), texts.end());
  EXPECT_EQ(texts.back(), "Click to Start !");
}

TEST_F(ReplayTest, PlatformThatCannotStartEndsAtOnceWithMinusOne) {
  fake::Get().initResult = -1;
  Add(10, 0);
  EXPECT_EQ(GameMain(), -1);
  EXPECT_EQ(fake::Get().presented, 0);
  EXPECT_FALSE(fs::exists("score.txt")) << "nothing is touched";
}

}  // namespace
