// test_score_file.cpp -- reading score.txt whole, saving it once and safely, the result texts
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>

#include "game/score_file.h"
#include "game_fixture.h"

namespace {

class ScoreFileTest : public GameTest {};

TEST_F(ScoreFileTest, ReadsTheWholeFirstLineAsAtoiWould) {
  const struct {
    const char* name;
    std::string contents;  // "<missing>" for no file
    int highScore;
    bool logged;
  } cases[] = {
      {"missing", "<missing>", 0, false},
      {"zero", "0", 0, false},
      {"four digits", "1234", 1234, false},
      {"leading spaces", "  42", 42, false},
      {"empty", "", 0, true},
      {"letters", "abc", 0, true},
      {"negative", "-5", 0, true},
      {"too big for an int", "99999999999", 0, true},
      {"largest int", "2147483647", 2147483647, false},
      {"windows line end", "12\r\n", 12, false},
      {"digits then junk", "77xyz", 77, false},
      {"plus sign", "+8", 8, false},
      {"second line ignored", "\n55", 0, true},
      {"a megabyte of digits", std::string(1 << 20, '7'), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("score.txt");
    if (c.contents != "<missing>") WriteFile("score.txt", c.contents);
    fake::Get().log.clear();
    GameRecord g;
    ReadScoreFile(&g);
    EXPECT_EQ(g.highScore, c.highScore);
    EXPECT_EQ(fake::Get().log.size(), c.logged ? 1u : 0u);
    if (c.contents == "<missing>") {
      EXPECT_EQ(ReadFile("score.txt"), "0") << "a missing file is created holding 0";
    } else {
      EXPECT_EQ(ReadFile("score.txt"), c.contents) << "reading never changes the file";
    }
  }
}

TEST_F(ScoreFileTest, KeepsTheTextItRead) {
  WriteFile("score.txt", "  42");
  GameRecord g;
  ReadScoreFile(&g);
  EXPECT_STREQ(g.highScoreText, "  42");
}

// A writer killed at any moment leaves the old score or the new one, never a
// torn or empty file.
TEST_F(ScoreFileTest, KilledWhileSavingLeavesAWholeScore) {
  ASSERT_TRUE(WriteScoreFile(1));
  std::srand(42);
  int stored = 1;
  for (int round = 0; round < 100; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int score = stored + 1;; ++score) WriteScoreFile(score);
    }
    usleep(static_cast<useconds_t>(std::rand() % 4000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::string text = ReadFile("score.txt");
    ASSERT_FALSE(text.empty()) << "round " << round;
    ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << "round " << round << ": " << text;
    int score = std::stoi(text);
    ASSERT_GE(score, stored) << "round " << round;
    stored = score;
  }
  EXPECT_GT(stored, 1) << "the writer got to save at least once";
}

// Plays a game to the result screen with the given score and returns score.txt.
class ResultTest : public GameTest {
 protected:
  void ToResultScreen(int score) {
    game->score = score;
    game->highScore = std::max(game->highScore, score);
    game->lives = 1;
    game->phase = RoundEnd;
    Frame(0);
    ASSERT_EQ(game->phase, GameOver);
    Frame(0);  // the result screen's first frame
  }
  // A shot put onto the target, flown through the frame loop until the next round.
  void HitTheTarget() {
    game->phase = Flight;
    game->shotX = game->targetX - 5.0;
    game->shotY = game->targetY;
    game->shotVX = 5.0;
    game->shotVY = 0.0;
    int score = game->score;
    Frame(0);
    ASSERT_EQ(game->score, score + 1);
    while (game->phase != Ready) Frame(0);
  }
  // Leaves the game by Escape or by the close button, as RunFrame sees them.
  void Quit(bool escape) {
    fake::State& s = fake::Get();
    if (escape) {
      s.script[s.frame + 1].escape = true;
      EXPECT_EQ(RunFrame(game.get()), -1);
    } else {
      s.closed = true;
      EXPECT_EQ(RunFrame(game.get()), 0);
    }
  }
  static size_t LogLinesNaming(const std::string& words) {
    size_t count = 0;
    for (const std::string& line : fake::Get().log) count += line.find(words) != std::string::npos;
    return count;
  }
  std::vector<std::string> ResultFrameTexts() {
    size_t first = fake::Get().calls.size();
    Frame(0);
    std::vector<std::string> texts;
    for (size_t i = first; i < fake::Get().calls.size(); ++i)
      if (fake::Get().calls[i].op == "DrawText") texts.push_back(fake::Get().calls[i].text);
    auto result = std::find(texts.begin(), texts.end(), "GAMEOVER");
    return std::vector<std::string>(result, texts.end());
  }
};

TEST_F(ResultTest, ResultScreenSavesTheBestScoreOnceOnItsFirstFrame) {
  WriteFile("score.txt", "3");
  StartGame();
  ToReady();
  ToResultScreen(8);
  EXPECT_EQ(ReadFile("score.txt"), "8");
  WriteFile("score.txt", "tampered");
  Frames(10, 0);
  EXPECT_EQ(ReadFile("score.txt"), "tampered") << "written once per result screen";
  EXPECT_FALSE(fs::exists("score.txt.tmp"));
}

TEST_F(ResultTest, LowerScoreLeavesTheStoredBest) {
  WriteFile("score.txt", "20");
  StartGame();
  ToReady();
  ToResultScreen(4);
  EXPECT_EQ(ReadFile("score.txt"), "20");
  Click();
  ASSERT_EQ(game->phase, Title);
  ToReady();
  ToResultScreen(23);
  EXPECT_EQ(ReadFile("score.txt"), "23") << "the next result screen saves again";
}

// Nowhere to write (score.txt.tmp cannot be made): each attempt says so in one line, the
// game plays on and keeps the best score for the run.
TEST_F(ResultTest, UnwritableFolderCostsTheSavingAndNothingElse) {
  fs::create_directory("score.txt.tmp");
  StartGame();
  EXPECT_EQ(game->highScore, 0);
  ASSERT_EQ(LogLinesNaming("cannot be saved"), 1u) << "creating the missing file";
  ToReady();
  ToResultScreen(6);
  EXPECT_EQ(LogLinesNaming("cannot be saved"), 2u);
  EXPECT_EQ(game->highScore, 6);
  Frames(30, 0);
  Click();
  EXPECT_EQ(game->phase, Title);
  EXPECT_FALSE(fs::exists("score.txt"));
}

// A score.txt that is there but cannot be read may hold a best score we cannot see: the run
// starts from 0, says so once, and neither the result screen nor the way out replaces it.
TEST_F(ResultTest, UnreadableScoreFileIsNeverReplaced) {
  const struct {
    const char* name;
    void (*make)();
    bool (*unchanged)();
  } cases[] = {
      {"a folder by that name", [] { fs::create_directory("score.txt"); },
       [] { return fs::is_directory("score.txt"); }},
      // Reading /proc/self/mem at its start fails with EIO, for root too.
      {"a read error", [] { fs::create_symlink("/proc/self/mem", "score.txt"); },
       [] { return fs::is_symlink("score.txt") && fs::read_symlink("score.txt") == "/proc/self/mem"; }},
      // Root reads any file: as root, this case runs in a child that has become nobody.
      {"no read permission",
       [] {
         WriteFile("score.txt", "42");
         fs::permissions("score.txt", fs::perms::none);
       },
       [] { return fs::status("score.txt").permissions() == fs::perms::none; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove_all("score.txt", ignored);
    c.make();
    auto play = [&] {
      fake::Reset();
      game = std::make_unique<GameRecord>();
      StartGame();
      EXPECT_EQ(game->highScore, 0);
      EXPECT_EQ(LogLinesNaming("score.txt"), 1u);
      EXPECT_EQ(LogLinesNaming("cannot be read"), 1u);
      ToReady();
      ToResultScreen(6);
      Frames(3, 0);
      EXPECT_TRUE(c.unchanged()) << "replaced at the result screen";
      Click();
      ToReady();
      game->highScore = 9;  // a new best in the next game, then Escape
      Quit(true);
      EXPECT_TRUE(c.unchanged()) << "replaced on the way out";
      EXPECT_FALSE(fs::exists("score.txt.tmp"));
      EXPECT_EQ(LogLinesNaming("score.txt"), 1u) << "one line for the whole run";
    };
    if (std::string(c.name) != "no read permission" || geteuid() != 0) {
      play();
      continue;
    }
    // The folder stays writable for nobody, so a game that wrongly saved could replace the file.
    fs::permissions(".", fs::perms::all);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      play();
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game run as nobody: status " << status;
  }
}

// The HUD shows a new best as the high score from the moment it is made; leaving in the middle
// of the game keeps it, with the one atomic write, and a quit without one writes nothing.
TEST_F(ResultTest, ANewBestIsSavedOnTheWayOutAndOnlyThen) {
  const struct {
    bool escape;
    int scoreBefore;  // the hit makes one more
    std::string saved;
  } cases[] = {
      {true, 2, "3"},   // Escape with a new best
      {false, 2, "3"},  // the close button with a new best
      {true, 0, "2"},   // 1 does not beat the 2 in the file
      {false, 0, "2"},
      {true, 1, "2"},   // a tie is no new best
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.escape ? "Escape" : "close") + " after a hit at " +
                 std::to_string(c.scoreBefore));
    WriteFile("score.txt", "2");
    struct stat before{};
    ASSERT_EQ(stat("score.txt", &before), 0);
    fake::Reset();
    game = std::make_unique<GameRecord>();
    StartGame();
    ToReady();
    game->score = c.scoreBefore;
    HitTheTarget();
    EXPECT_EQ(game->score, c.scoreBefore + 1);
    Quit(c.escape);
    EXPECT_EQ(ReadFile("score.txt"), c.saved);
    struct stat after{};
    ASSERT_EQ(stat("score.txt", &after), 0);
    bool rewritten = after.st_ino != before.st_ino;
    EXPECT_EQ(rewritten, c.saved != "2") << "a quit without a new best writes nothing";
    EXPECT_TRUE(fake::Get().shutDown);
  }
}

TEST_F(ResultTest, RatingTextsForEachBand) {
  const struct {
    int score;
    std::vector<std::string> texts;
    int ratingX;
    std::string rating;
  } cases[] = {
      {0, {"コメント：おおぷにゅら！当たらないとはふがいない！", "D評価まであと5点"}, 40,
       "評価:E かわうそ"},
      {5,
       {"コメント：愛はお金で買えないけれど、ぷにゅらはお金で買える。",
        "          飼えるかはわからないけれど……", "C評価まであと5点"},
       40, "評価:D あざらし"},
      {14,
       {"コメント：ぷにゅらは大変なものを盗んでいきました。", "          あなたの時間です。",
        "B評価まであと1点"},
       20, "評価:C おっとせい"},
      {15, {"コメント：諦めたらそこでぷにゅら終了ですよ", "A評価まであと5点"}, 40, "評価:B　とど"},
      {24, {"コメント：私を倒しても第二第三のぷにゅらが……", "S評価まであと1点"}, 40,
       "評価:A ぷにゅら"},
      {25, {"コメント：俺たちのぷにゅら砲はまだまだこれからだ！"}, 40, "評価:S ぷにゅら砲"},
  };
  StartGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    game->score = c.score;
    game->phase = GameOver;
    auto texts = ResultFrameTexts();
    // GAMEOVER, SCORE and the rating come first, in the big font.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "GAMEOVER");
    EXPECT_EQ(texts[1], "SCORE:" + std::to_string(c.score));
    EXPECT_EQ(texts[2], c.rating);
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 3, texts.end()), c.texts);
    auto calls = fake::CallsOf("DrawText");
    for (const auto& call : calls) {
      if (call.text == c.rating) {
        EXPECT_EQ(call.args[0], c.ratingX);
        EXPECT_EQ(call.args[1], 200);
        EXPECT_EQ(static_cast<unsigned>(call.args[2]), 0xFF0000FFu) << "blue";
        EXPECT_EQ(call.args[3], game->bigFont);
      }
      if (call.text == c.texts.back() && c.score < 25) {
        EXPECT_EQ(call.args[0], 150);
        EXPECT_EQ(call.args[1], c.texts.size() == 3 ? 320 : 300);
      }
    }
  }
}

}  // namespace
