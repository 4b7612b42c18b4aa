// test_window.cpp -- the window itself: its title and size, the first click, Escape, one copy at a time, the close button
#include <regex>

#include "e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class GameWindow : public EndToEnd {};

TEST_F(GameWindow, OpensTitledAtItsSizeAndLeavesOnEscape) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto game = NewSession("game");
  ASSERT_TRUE(game->Start(5s)) << game->problem();

  EXPECT_EQ(x_->NetWmName(game->window()), kWindowTitle);
  EXPECT_EQ(x_->FindWindows(kWindowTitle).size(), 1u);
  WindowGeometry geometry = x_->Geometry(game->window());
  EXPECT_EQ(geometry.width, kScreenWidth);
  EXPECT_EQ(geometry.height, kScreenHeight);

  ASSERT_TRUE(SeeTitle(*game, scenery_, "title"));
  // A press and its release sent in one go reach the game within one frame: still a click.
  game->PointAt(320, 240);
  game->Press();
  game->Release();
  bool playing = false;
  Picture playfield = game->WaitFor(
      "playfield", [&](const Picture& p) { return IsPlayfield(p, scenery_); }, 3s, &playing);
  EXPECT_TRUE(playing) << "a quick click on the title did not lead to the playfield";
  // The cannon stands on the background at the lower left.
  EXPECT_GT(CountChanged(playfield, scenery_.background, kCannonBox, 40), kCannonBox.w * kCannonBox.h / 5);

  EscapeQuits(*game);
  EXPECT_TRUE(fs::exists(game->folder() / "Log.txt"));
  EXPECT_FALSE(x_->Exists(game->window()));
}

TEST_F(GameWindow, RunsOneCopyAtATimeAndClosesWithStatusZero) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto first = NewSession("first");
  ASSERT_TRUE(first->Start()) << first->problem();
  // Running, not still starting: a close this early would end it before its first frame.
  ASSERT_TRUE(SeeTitle(*first, scenery_, "title"));

  // Same user, same runtime folder, another working folder: refused at once.
  auto second = NewSession("second");
  ASSERT_FALSE(second->Start(2s)) << "a second copy opened a window of its own";
  ExitStatus refused = second->WaitForExit(0ms);
  EXPECT_TRUE(refused.finished && !refused.signalled && refused.code == 255)
      << "the second copy should end with status 255 within about a second; it gave " << refused;
  EXPECT_EQ(x_->FindWindows(kWindowTitle).size(), 1u);
  EXPECT_TRUE(first->process().Running()) << "the running copy ended when the second one was refused";

  ASSERT_TRUE(first->CloseWindow());
  ExitStatus closed = first->WaitForExit(3s);
  EXPECT_TRUE(closed.finished && !closed.signalled && closed.code == 0)
      << "the close button should end the game with status 0; it gave " << closed;

  std::vector<std::string> log = ReadLines(first->folder() / "Log.txt");
  std::smatch frames;
  bool counted = false;
  for (const std::string& line : log) {
    static const std::regex kPresented("presented ([0-9]+) frames");
    if (std::regex_search(line, frames, kPresented)) counted = std::stoll(frames[1]) > 0;
  }
  EXPECT_TRUE(counted) << "the running copy's Log.txt has no count of the frames it presented";
}

}  // namespace
}  // namespace e2e
