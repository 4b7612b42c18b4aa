// test_replay.cpp -- whole games played from a list of inputs through the game's entry
#include <algorithm>
#include <cstdio>
#include <fstream>

#include "game/game_main.h"

#include "game_fixture.h"

namespace {

// Plays whole games by queueing one input per frame in the fake platform's script and then calling
// GameMain, which runs until an input asks for escape or the script is used up. The helpers only
// append, so a test must queue all its inputs before that call. What happened is then read from
// the fake's recorded calls and log and from score.txt.
class ReplayTest : public GameTest {
 protected:
  void Add(int frames, int buttons, int x = 300, int y = 300) {
    for (int i = 0; i < frames; ++i) fake::Get().script.push_back({buttons, x, y, false});
  }
  // The game acts on the release, so a click takes two frames: one pressed, one released.
  void AddClick(int x = 300, int y = 300) {
    Add(1, 1, x, y);
    Add(1, 0, x, y);
  }
  // Aims straight up, taps, and waits for the splash: always a miss.
  void AddMiss() {
    // The pointer has to be in place before the press, because it is not read while the button is
    // down.
    Add(2, 0, 90, 100);
    AddClick(90, 100);
    // These frames must outlast the whole round: a press begun before Ready would not charge the
    // next shot.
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

  EXPECT_EQ(fake::Get().log, std::vector<std::string>{"random seed 12345"}) << "nothing went wrong";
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

// A reported run is its seed from Log.txt and its inputs: played again from them over the
// fake it makes every call and every random draw the same; another seed changes the draws of
// both generators.
TEST_F(ReplayTest, SeedInTheLogReplaysTheGameAndAnotherSeedPlaysAnother) {
  // The reset wipes the fake, so the seed, the recording switch and the script are set after it.
  // The calls are returned as a copy and so outlive the next reset.
  auto play = [this](long long seed) {
    fake::Reset();
    fake::Get().calendarTime = seed;
    fake::Get().recordRandom = true;
    Add(3, 0);
    AddClick();
    Add(2, 0, 400, 250);
    AddClick(400, 250);
    // Fog comes on frame 1 and again on frame 301; the script is 3 + 2 + 2 + 2 + 400 = 409 frames
    // long.
    Add(400, 0, 400, 250);  // past the second fog
    GameMain();
    return fake::Get().calls;
  };
  auto text = [](const std::vector<fake::Call>& calls, const std::string& only = "") {
    std::vector<std::string> lines;
    for (const fake::Call& c : calls) {
      if (!only.empty() && c.op != only) continue;
      std::string line = c.op + " " + c.text;
      for (double a : c.args) line += " " + std::to_string(a);
      lines.push_back(line);
    }
    return lines;
  };
  auto reported = play(1734567890);
  unsigned seed = 0;
  // The seed has to be read here, before the next play resets the log.
  ASSERT_EQ(std::sscanf(fake::Get().log.at(0).c_str(), "random seed %u", &seed), 1);
  auto again = play(seed);
  EXPECT_EQ(text(again), text(reported));
  auto other = play(seed + 1);
  for (const char* generator : {"rand", "PlatformRand"}) {
    SCOPED_TRACE(generator);
    // With no draws recorded, the comparison below could pass without showing anything.
    ASSERT_FALSE(text(reported, generator).empty());
    EXPECT_NE(text(other, generator), text(reported, generator));
  }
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
      // The draw calls are still made without their pictures, but none may put anything on the
      // screen.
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
