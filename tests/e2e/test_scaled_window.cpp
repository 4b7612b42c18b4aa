// test_scaled_window.cpp -- the window at any size on a 1920 x 1080 screen: fullscreen and back, resized, and the pointer mapped onto the playfield
#include <X11/keysym.h>

#include "e2e_fixture.h"
// After GoogleTest, whose names Xlib's macros would otherwise take.
#include "desktop.h"

namespace e2e {
namespace {

constexpr Rect kTwice = {0, 0, 2 * kScreenWidth, 2 * kScreenHeight};
// A click on the title at frame 10, then the aim at (400, 150): Ready, its guide up and right.
constexpr char kClickThenAim[] = "0:0:400:150,10:1:400:150,16:0:400:150";
constexpr char kHoldFrame[] = "90";

class ScaledWindow : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(RequirePictures());
    ASSERT_TRUE(desktop_.ok()) << "cannot open the X display";
    int width = 0, height = 0;
    desktop_.ScreenSize(&width, &height);
    ASSERT_TRUE(width == kLargeScreenWidth && height == kLargeScreenHeight)
        << "these cases run on a " << kLargeScreenWidth << "x" << kLargeScreenHeight
        << " screen, not " << width << "x" << height << " (tests/e2e.cmake)";
    std::string problem;
    ASSERT_TRUE(desktop_.StartWindowManager(here_ / "openbox", &problem)) << problem;
  }

  Desktop desktop_;
};

// The frame held by the test hook stays the same whatever the window does, so every size can be
// held to the very pixels it had at 1 x.
TEST_F(ScaledWindow, FullscreenAndResizedShowTheHeldFrameScaledAndComeBack) {
  auto game = NewSession("game", Assets::kLinked,
                         {{"PUNYURA_TEST_SEED", "1797000000"},
                          {"PUNYURA_TEST_INPUT", kClickThenAim},
                          {"PUNYURA_TEST_HOLD", kHoldFrame}});
  ASSERT_TRUE(game->Start()) << game->problem();
  ASSERT_TRUE(WaitForLogLines(game->folder(), "test hook: holding", 1, 5s));
  bool playing = false;
  Picture held = game->WaitFor("held", [&](const Picture& p) { return IsPlayfield(p, scenery_); },
                               2s, &playing);
  ASSERT_TRUE(playing) << "the frame held is not the playfield";
  WindowGeometry windowed = x_->Geometry(game->window());
  ASSERT_EQ(windowed.width, kScreenWidth);
  ASSERT_EQ(windowed.height, kScreenHeight);

  auto showsTheHeldFrame = [&](const std::string& name) {
    bool same = false;
    Picture seen = game->WaitFor(
        name, [&](const Picture& p) { return CountChanged(p, held, kWholeFrame, 0) == 0; }, 2s, &same);
    EXPECT_TRUE(same) << name << ": " << CountChanged(seen, held, kWholeFrame, 0)
                      << " pixels, scaled back down, are not the 1 x frame's";
    EXPECT_EQ(LitBarPixels(game->LookAtWindow(name + "-window"), game->viewport()), 0)
        << name << ": the bars are not black";
  };
  struct Toggle {
    const char* name;
    std::vector<unsigned long> keys;
  };
  const Toggle toggles[] = {{"F11", {XK_F11}}, {"Alt+Enter", {XK_Alt_L, XK_Return}}};
  for (const Toggle& toggle : toggles) {
    SCOPED_TRACE(toggle.name);
    ASSERT_TRUE(GoFullscreen(*game, toggle.keys));
    showsTheHeldFrame(std::string(toggle.name) + "-fullscreen");
    ASSERT_TRUE(LeaveFullscreen(*game, toggle.keys, windowed));
    showsTheHeldFrame(std::string(toggle.name) + "-windowed");
  }
  // The window manager's own fullscreen, which F11 then leaves as its own.
  desktop_.AskFullscreen(game->window());
  ASSERT_TRUE(WaitForWindowAt(*game, {0, 0, kLargeScreenWidth, kLargeScreenHeight}, kFullscreenPlayfield));
  showsTheHeldFrame("manager-fullscreen");
  ASSERT_TRUE(LeaveFullscreen(*game, {XK_F11}, windowed));
  showsTheHeldFrame("manager-fullscreen-left");

  // At exactly 2 x every pixel is a square of four of its own colour.
  ASSERT_TRUE(desktop_.Resize(game->window(), kTwice.w, kTwice.h, 3s)) << "openbox did not resize the game";
  ASSERT_TRUE(WaitForWindowAt(*game, {-1, -1, kTwice.w, kTwice.h}, kTwice));
  showsTheHeldFrame("twice");
  Picture twice = game->LookAtWindow("twice-whole");
  int unlike = 0;
  for (int y = 0; y < kTwice.h; ++y) {
    for (int x = 0; x < kTwice.w; ++x) unlike += ChannelDistance(twice.At(x, y), held.At(x / 2, y / 2)) != 0;
  }
  EXPECT_EQ(unlike, 0) << "pixels of the 2 x window that are not their 1 x pixel's colour";

  ASSERT_TRUE(game->CloseWindow());
  ExitStatus closed = game->WaitForExit(3s);
  EXPECT_TRUE(closed.finished && !closed.signalled && closed.code == 0)
      << "the close button should end the game with status 0; it gave " << closed;
}

// The pointer, wherever the playfield lies in the window, is the playfield pixel under it: the
// barrel and its guide point where they pointed at 1 x, and a press charges and fires.
TEST_F(ScaledWindow, AimsChargesAndFiresAtTheSamePlayfieldPointAtAnySize) {
  auto game = NewSession("game");
  ASSERT_TRUE(game->Start()) << game->problem();
  ASSERT_TRUE(SeeTitle(*game, scenery_, "title"));
  ASSERT_TRUE(ClickIntoPlayfield(*game, scenery_));
  // Below the band the fog drifts in: the cannon, its guide, the shore and the water.
  constexpr Rect kAimArea = {0, 260, 640, 220};
  struct Aim {
    const char* name;
    int x, y;
  };
  const Aim aims[] = {{"up-right", 400, 150}, {"right-edge", kScreenWidth - 1, 300}};
  // The game may be a few frames behind the pointer on a busy machine: each look is taken once
  // the aim has come, at 1 x once two looks a tenth of a second apart agree.
  auto settled = [&](const std::string& name) {
    bool first = true;
    bool steady = false;
    Picture previous;
    Picture seen = game->WaitFor(
        name,
        [&](const Picture& now) {
          bool same = !first && CountChanged(now, previous, kAimArea, 0) == 0;
          first = false;
          previous = now;
          return same;
        },
        2s, &steady);
    EXPECT_TRUE(steady) << name << ": the cannon never stood still";
    return seen;
  };
  auto aimsAs = [&](const Picture& expected, const std::string& name) {
    bool same = false;
    Picture seen = game->WaitFor(
        name, [&](const Picture& p) { return CountChanged(p, expected, kAimArea, 0) == 0; }, 2s, &same);
    return same ? 0 : CountChanged(seen, expected, kAimArea, 0);
  };
  Picture atOnce[2];
  for (int i = 0; i < 2; ++i) {
    game->PointAt(aims[i].x, aims[i].y);
    atOnce[i] = settled(std::string("aim-1x-") + aims[i].name);
  }
  ASSERT_GT(CountChanged(atOnce[0], atOnce[1], kAimArea, kChangeThreshold), 100)
      << "the two aims look alike: a pointer mapped wrongly would not show";
  auto aimsAsAtOnce = [&](const std::string& size) {
    for (int i = 0; i < 2; ++i) {
      game->PointAt(aims[i].x, aims[i].y);
      EXPECT_EQ(aimsAs(atOnce[i], "aim-" + size + "-" + aims[i].name), 0)
          << size << ": aimed at (" << aims[i].x << ", " << aims[i].y << "), the cannon points elsewhere";
    }
  };
  ASSERT_TRUE(desktop_.Resize(game->window(), kTwice.w, kTwice.h, 3s)) << "openbox did not resize the game";
  ASSERT_TRUE(WaitForWindowAt(*game, {-1, -1, kTwice.w, kTwice.h}, kTwice));
  aimsAsAtOnce("2x");
  ASSERT_TRUE(GoFullscreen(*game, {XK_F11}));
  aimsAsAtOnce("fullscreen");
  // Over the bar right of the playfield, level with the second aim: its nearest edge.
  game->PointAtWindow(kLargeScreenWidth - 60,
                      kFullscreenPlayfield.y + (2 * aims[1].y + 1) * kFullscreenPlayfield.h / (2 * kScreenHeight));
  EXPECT_EQ(aimsAs(atOnce[1], "aim-over-the-bar"), 0)
      << "over the bar the cannon does not aim at the playfield's edge";

  Picture aiming, charging;
  ASSERT_TRUE(MissStraightUp(*game, scenery_, 1000, &aiming, &charging));
  EXPECT_GE(RedRingPixels(charging, aiming), 1000) << "no red ring round the cannon while charging";
  EscapeQuits(*game);
}

}  // namespace
}  // namespace e2e
