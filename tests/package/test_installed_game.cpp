// test_installed_game.cpp -- the installed package as its players meet it: started from the menu entry inside a clean Debian root
//
// Run by install_test.sh, which installs the package first and upgrades it between the cases:
// FromTheMenu* and TwoPlayers* on the first install, in this order, PlaysOnAfterAnUpgrade after
// the upgrade. PUNYURA_DIST holds the menu entry's command and the installed pictures.
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>

#include "e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

struct Player {
  const char* name;
  const char* dataHome;  // the XDG_DATA_HOME the player has set, or none
  const char* data;      // the game's data folder that follows from it, inside the root
};
constexpr Player kFirst = {"player1", nullptr, "home/player1/.local/share/punyura"};
constexpr Player kSecond = {"player2", "/home/player2/games", "home/player2/games/punyura"};

class InstalledGame : public EndToEnd {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EndToEnd::SetUp());
    ASSERT_NO_FATAL_FAILURE(RequirePictures());
    const char* root = std::getenv("PUNYURA_PACKAGE_ROOT");
    ASSERT_TRUE(root != nullptr && root[0] != '\0') << "PUNYURA_PACKAGE_ROOT names the root the package is in";
    root_ = root;
  }

  // A start from the menu as `player`; `name` names this start's outputs.
  std::unique_ptr<GameSession> StartAs(const Player& player, const std::string& name) {
    fs::path outputs = here_ / name;
    fs::create_directories(outputs);
    Environment extra = {{"PUNYURA_PLAYER", player.name}};
    if (player.dataHome != nullptr) extra.push_back({"PUNYURA_PLAYER_DATA_HOME", player.dataHome});
    return SessionIn(outputs, extra);
  }
  fs::path Data(const Player& player) const { return root_ / player.data; }
  fs::path StartFolder(const Player& player) const {
    return root_ / "home" / player.name / "elsewhere";
  }

  fs::path root_;
};

// With no window manager every window opens at the middle of the screen, and one that has not
// drawn its first frame yet shows what lies under it there. A second game opening over the first
// one's title would show that title before drawing anything of its own, and be taken for a game
// at its title that has not even read its score.txt yet. On a desktop the manager places the two
// apart; here the first is moved aside, so that the second's window shows the title only once the
// second game has drawn it.
bool MoveToTheCorner(Window window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XMoveWindow(display, window, 0, 0);
  XSync(display, False);
  XCloseDisplay(display);
  return true;
}

TEST_F(InstalledGame, FromTheMenuAGameKeepsItsScoreInThePlayersDataFolder) {
  ASSERT_FALSE(fs::exists(Data(kFirst))) << "the data folder is there before the first start";

  Picture zeroLine;
  {
    auto game = StartAs(kFirst, "first-start");
    ASSERT_TRUE(game->Start()) << game->problem();
    Looks looks;
    ASSERT_NO_FATAL_FAILURE(PlayWholeGame(*game, scenery_, 100, &looks));
    zeroLine = looks.playfield;
  }
  // Made on the first start, private to the player, with the installed pictures and sounds.
  struct stat folder {};
  ASSERT_EQ(stat(Data(kFirst).c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(fs::read_symlink(Data(kFirst) / "picture"), "/usr/share/games/punyura/picture");
  EXPECT_EQ(fs::read_symlink(Data(kFirst) / "sound"), "/usr/share/games/punyura/sound");
  EXPECT_EQ(ReadFile(Data(kFirst) / "score.txt"), "0");
  std::vector<std::string> log = ReadLines(Data(kFirst) / "Log.txt");
  EXPECT_FALSE(LinesNaming(log, "shut down").empty()) << "the game's log is not in the data folder";
  // Any face draws the Latin letters; only the Japanese one the package depends on draws the rest.
  EXPECT_FALSE(LinesNaming(log, "IPAGothic").empty())
      << "the game did not find the Japanese face; its Japanese texts show as boxes";
  EXPECT_TRUE(fs::is_empty(StartFolder(kFirst))) << "the game wrote into the folder it was started from";

  // The player's best so far; a second start must read it, from another folder all the same.
  WriteFile(Data(kFirst) / "score.txt", "7");
  {
    auto game = StartAs(kFirst, "second-start");
    ASSERT_TRUE(game->Start()) << game->problem();
    ASSERT_TRUE(SeeTitle(*game, scenery_, "second-title"));
    Picture playfield;
    ASSERT_TRUE(ClickIntoPlayfield(*game, scenery_, &playfield));
    EXPECT_GE(CountChanged(playfield, zeroLine, kHighScoreLine, kChangeThreshold), 10)
        << "the high score line reads as it did with 0 in score.txt";
    EscapeQuits(*game);
  }
  EXPECT_EQ(ReadFile(Data(kFirst) / "score.txt"), "7");
}

TEST_F(InstalledGame, TwoPlayersPlayAtOnceWithAScoreEachButOneCopyEach) {
  auto first = StartAs(kFirst, "player1");
  ASSERT_TRUE(first->Start()) << first->problem();
  ASSERT_TRUE(SeeTitle(*first, scenery_, "player1-title"));
  ASSERT_TRUE(MoveToTheCorner(first->window()));
  ASSERT_TRUE(SeeTitle(*first, scenery_, "player1-moved"));
  auto second = StartAs(kSecond, "player2");
  ASSERT_TRUE(second->Start()) << "the second player's game did not open beside the first: "
                               << second->problem();
  // Held still the moment its window shows, most often before its first frame: a title seen
  // then is its own, drawn after it made its score.txt, or none.
  kill(second->process().pid(), SIGSTOP);
  bool titleShown = IsTitle(second->Look("player2-held"), scenery_);
  bool scoreMade = fs::exists(Data(kSecond) / "score.txt");
  kill(second->process().pid(), SIGCONT);
  EXPECT_TRUE(!titleShown || scoreMade)
      << "the second player's window shows a title its game has not drawn: the first player's";
  ASSERT_TRUE(SeeTitle(*second, scenery_, "player2-title"));

  auto again = StartAs(kFirst, "player1-again");
  EXPECT_FALSE(again->Start(2s)) << "a second copy of the first player's game opened";
  ExitStatus refused = again->WaitForExit(2s);
  EXPECT_TRUE(refused.finished && !refused.signalled && refused.code == 255)
      << "the first player's second copy should end with status 255; it gave " << refused;

  // The second player's data folder follows its XDG_DATA_HOME; the first player's score is untouched.
  EXPECT_EQ(ReadFile(Data(kSecond) / "score.txt"), "0");
  EXPECT_FALSE(fs::exists(root_ / "home/player2/.local/share/punyura"));
  EXPECT_EQ(ReadFile(Data(kFirst) / "score.txt"), "7");

  for (GameSession* game : {second.get(), first.get()}) {
    ASSERT_TRUE(game->CloseWindow());
    ExitStatus closed = game->WaitForExit(3s);
    EXPECT_TRUE(closed.finished && !closed.signalled && closed.code == 0)
        << "the close button should end the game with status 0; it gave " << closed;
  }
}

TEST_F(InstalledGame, PlaysOnAfterAnUpgrade) {
  auto game = StartAs(kFirst, "after-upgrade");
  ASSERT_TRUE(game->Start()) << game->problem();
  ASSERT_TRUE(SeeTitle(*game, scenery_, "title"));
  ASSERT_TRUE(ClickIntoPlayfield(*game, scenery_));
  EscapeQuits(*game);
  EXPECT_EQ(ReadFile(Data(kFirst) / "score.txt"), "7");
}

}  // namespace
}  // namespace e2e
