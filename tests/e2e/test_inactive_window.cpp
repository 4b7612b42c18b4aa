// test_inactive_window.cpp -- the window while the game stands still (covered, hidden, minimised, in fullscreen) and a second copy calling it up
#include <X11/keysym.h>

#include <cstdio>
#include <thread>

#include "e2e_fixture.h"
// After GoogleTest, whose names Xlib's macros would otherwise take.
#include "desktop.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kPaused[] = "window inactive: game paused";
constexpr char kActiveAgain[] = "window active again";
constexpr unsigned long kCoverColour = 0xFF00FF;  // magenta: nothing of the game is that colour
constexpr int kSameTolerance = 8;     // per channel: the same frame shown again is the same pixels
constexpr double kSameShare = 0.995;  // of the frame
// Much longer than the game takes to show its frame again, much shorter than a player waits.
constexpr auto kAtOnce = 1s;

bool IsCoverColour(Rgb c) { return c.r > 230 && c.g < 25 && c.b > 230; }

int CoverPixels(const Picture& shot) {
  int count = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) count += IsCoverColour(shot.At(x, y));
  }
  return count;
}

class WindowAtRest : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(desktop_.ok()) << "cannot open the X display";
  }

  void StartWindowManager() {
    std::string problem;
    ASSERT_TRUE(desktop_.StartWindowManager(here_ / "openbox", &problem)) << problem;
  }

  // A game on its playfield; in fullscreen (F11, under the window manager) when asked.
  std::unique_ptr<GameSession> StartPlaying(const std::string& name, bool fullscreen = false) {
    auto game = NewSession(name);
    if (!game->Start()) {
      ADD_FAILURE() << game->problem();
      return nullptr;
    }
    if (!SeeTitle(*game, scenery_, name + "-title") || !ClickIntoPlayfield(*game, scenery_)) {
      return nullptr;
    }
    if (fullscreen && !GoFullscreen(*game, {XK_F11})) return nullptr;
    return game;
  }

  // Another program's window beside the game takes the focus; the game stands still.
  void LookAway(GameSession& game) {
    Window other = desktop_.OpenWindow(0, 0, 120, 90, 0x808080);
    desktop_.Focus(other);
    ASSERT_TRUE(WaitForLogLines(game.folder(), kPaused, 1, 3s))
        << "the game did not stand still when another window took the focus";
  }

  // A window over the whole of the game's.
  Window Cover(GameSession& game) {
    Picture before = game.Look("before-cover");
    WindowGeometry at = x_->Geometry(game.window());
    Window cover = desktop_.OpenWindow(at.x - 20, at.y - 20, at.width + 40, at.height + 40,
                                       kCoverColour);
    // Xvfb keeps no pixels of a covered window: reading it now shows none of the game, which
    // proves that uncovering leaves it to the game to paint its window again.
    Picture covered = game.Look("covered");
    EXPECT_LT(MatchShare(covered, before, kWholeFrame, kSameTolerance), 0.2)
        << "the cover did not cover the game's window";
    return cover;
  }

  Desktop desktop_;
};

// ---------------------------------------------------------------- standing still

// What happens to the game's window while it stands still, before it is shown whole again.
struct Disturbance {
  const char* name;
  void (*disturb)(Desktop& desktop, Window game, Window cover);
  bool covered;     // a cover goes over the game first
  bool fullscreen;  // the game plays in fullscreen under the window manager (on a 1920 x 1080 screen)
};

const Disturbance kDisturbances[] = {
    // Another window moved over the game and away again.
    {"CoveredAndUncovered", [](Desktop& desktop, Window, Window cover) { desktop.CloseWindow(cover); },
     true, false},
    {"CoveredAndUncoveredInFullscreen",
     [](Desktop& desktop, Window, Window cover) { desktop.CloseWindow(cover); }, true, true},
    // Minimised and restored without the focus, as it looks to the game with no window manager.
    {"HiddenAndShownAgain",
     [](Desktop& desktop, Window game, Window) {
       desktop.Unmap(game);
       std::this_thread::sleep_for(300ms);
       desktop.Map(game);
     },
     false, false},
};

class StandingStill : public WindowAtRest, public ::testing::WithParamInterface<Disturbance> {};

TEST_P(StandingStill, ShowsItsLastFrameAgainAtOnce) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  if (GetParam().fullscreen) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  }
  auto game = StartPlaying("game", GetParam().fullscreen);
  ASSERT_TRUE(game != nullptr);
  ASSERT_NO_FATAL_FAILURE(LookAway(*game));
  Picture still = game->Look("still");
  ASSERT_TRUE(IsPlayfield(still, scenery_));

  Window cover = None;
  if (GetParam().covered) cover = Cover(*game);
  GetParam().disturb(desktop_, game->window(), cover);
  bool back = false;
  Picture shown = game->WaitFor(
      "shown-again",
      [&](const Picture& p) {
        return !p.empty() && MatchShare(p, still, kWholeFrame, kSameTolerance) >= kSameShare;
      },
      kAtOnce, &back);
  EXPECT_TRUE(back) << "the window does not show the game's last frame: "
                    << MatchShare(shown, still, kWholeFrame, kSameTolerance) * 100
                    << "% of it is that frame, " << CoverPixels(shown) << " pixels of the cover";
  EXPECT_EQ(CountLogLines(game->folder(), kActiveAgain), 0)
      << "the game ran on while its window was inactive";

  // Given the focus back, it plays on.
  desktop_.Focus(game->window());
  EXPECT_TRUE(WaitForLogLines(game->folder(), kActiveAgain, 1, 3s));
  EscapeQuits(*game);
}

INSTANTIATE_TEST_SUITE_P(Disturbed, StandingStill, ::testing::ValuesIn(kDisturbances),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowAtRest, MinimisedAndRestoredByTheWindowManagerPlaysOn) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  auto game = StartPlaying("game");
  ASSERT_TRUE(game != nullptr);
  ASSERT_TRUE(desktop_.Minimise(game->window(), 3s)) << "openbox did not minimise the game";
  ASSERT_TRUE(WaitForLogLines(game->folder(), kPaused, 1, 3s)) << "the minimised game ran on";

  desktop_.Map(game->window());  // a restore request; openbox also gives it the focus
  bool back = false;
  Picture shown = game->WaitFor(
      "restored", [&](const Picture& p) { return IsPlayfield(p, scenery_); }, kAtOnce, &back);
  EXPECT_TRUE(back) << "the restored window does not show the playfield: sky "
                    << SkyShare(shown, scenery_) * 100 << "% background";
  EXPECT_TRUE(WaitForLogLines(game->folder(), kActiveAgain, 1, 3s))
      << "the restored game stands still";
  EscapeQuits(*game);
}

// ---------------------------------------------------------------- a second copy

struct PutAway {
  const char* name;
  bool windowManager;
  bool minimised;   // else covered by another window that has the focus
  bool fullscreen;  // the game plays in fullscreen (on a 1920 x 1080 screen)
};

const PutAway kPutAway[] = {
    {"CoveredWithoutWindowManager", false, false, false},
    {"MinimisedUnderWindowManager", true, true, false},
    {"FullscreenCoveredUnderWindowManager", true, false, true},
};

class SecondCopy : public WindowAtRest, public ::testing::WithParamInterface<PutAway> {};

TEST_P(SecondCopy, BringsTheRunningCopyToTheFrontAndEndsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  if (GetParam().windowManager) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  }
  auto first = StartPlaying("first", GetParam().fullscreen);
  ASSERT_TRUE(first != nullptr);
  WindowGeometry playing = x_->Geometry(first->window());
  if (GetParam().minimised) {
    ASSERT_TRUE(desktop_.Minimise(first->window(), 3s)) << "openbox did not minimise the game";
  } else {
    // A fullscreen window with the focus stays above every other: it loses the focus first.
    if (GetParam().fullscreen) {
      ASSERT_NO_FATAL_FAILURE(LookAway(*first));
    }
    Window cover = Cover(*first);
    desktop_.Focus(cover);
  }
  ASSERT_TRUE(WaitForLogLines(first->folder(), kPaused, 1, 3s));

  auto second = NewSession("second");
  auto started = std::chrono::steady_clock::now();
  ASSERT_FALSE(second->Start(2s)) << "a second copy opened a window of its own";
  ExitStatus refused = second->WaitForExit(2s);
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started);
  EXPECT_TRUE(refused.finished && !refused.signalled && refused.code == 255)
      << "the second copy should end with status 255; it gave " << refused;
  EXPECT_LT(took, 2s) << "the second copy took " << took.count() << " ms to give up";

  // The window manager does its part in its own time.
  Window game = first->window();
  EXPECT_TRUE(WaitUntil(kAtOnce, [&] { return desktop_.IsMapped(game); }))
      << "the running copy is still minimised";
  EXPECT_TRUE(WaitUntil(kAtOnce, [&] { return desktop_.IsOnTop(game); }))
      << "the running copy is not on top";
  if (GetParam().windowManager) {
    EXPECT_TRUE(WaitUntil(kAtOnce, [&] { return desktop_.ActiveWindow() == game; }))
        << "the running copy is not the active window";
  } else {
    EXPECT_EQ(desktop_.Focused(), game) << "the running copy has no focus";
  }
  EXPECT_TRUE(WaitForLogLines(first->folder(), kActiveAgain, 1, 3s))
      << "the running copy stands still after being brought to the front";
  bool seen = false;
  first->WaitFor("brought-up", [&](const Picture& p) { return IsPlayfield(p, scenery_); }, kAtOnce,
                 &seen);
  EXPECT_TRUE(seen) << "the player does not see the running copy's playfield";
  WindowGeometry brought = x_->Geometry(game);
  EXPECT_TRUE(brought.x == playing.x && brought.y == playing.y && brought.width == playing.width &&
              brought.height == playing.height)
      << "brought up at " << brought.width << "x" << brought.height << ", not as it played";
  EXPECT_TRUE(first->process().Running());
  EscapeQuits(*first);
}

INSTANTIATE_TEST_SUITE_P(PutAway, SecondCopy, ::testing::ValuesIn(kPutAway),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock file's note may name a window that is not the running copy's; whatever it names,
// a second copy brings nothing else to the front and still ends at once.
TEST_F(WindowAtRest, SecondCopyLeavesAloneAWindowThatIsNotTheRunningCopys) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto first = NewSession("first");
  ASSERT_TRUE(first->Start()) << first->problem();
  ASSERT_TRUE(SeeTitle(*first, scenery_, "title"));
  Window cover = Cover(*first);
  desktop_.Focus(cover);
  Window gone = desktop_.OpenWindow(0, 0, 10, 10, 0);
  desktop_.CloseWindow(gone);
  // The running copy's own note, and notes that differ from it in one thing each.
  std::string real = ReadFile(xdgRuntime_ / "punyura.lock");
  unsigned long window = 0;
  int pid = 0;
  char display[128] = "";
  ASSERT_EQ(std::sscanf(real.c_str(), "x11 window 0x%lx pid %d display %127s", &window, &pid,
                        display),
            3)
      << "the running copy noted no window in its lock file: \"" << real << "\"";
  ASSERT_EQ(window, first->window());
  auto noteFor = [&](Window named, const char* on) {
    char text[256];
    std::snprintf(text, sizeof text, "x11 window 0x%lx pid %d display %s\n",
                  static_cast<unsigned long>(named), pid, on);
    return std::string(text);
  };
  struct Note {
    const char* what;
    std::string text;
  } notes[] = {
      {"another program's window", noteFor(cover, display)},
      {"a window that is gone", noteFor(gone, display)},
      {"the game's window on another display", noteFor(first->window(), ":9999")},
      {"a note still being written", real.substr(0, real.size() - 1)},
  };
  for (const Note& note : notes) {
    SCOPED_TRACE(note.what);
    WriteFile(xdgRuntime_ / "punyura.lock", note.text);
    auto second = NewSession("second");
    ASSERT_FALSE(second->Start(2s)) << "a second copy opened a window of its own";
    ExitStatus refused = second->WaitForExit(2s);
    EXPECT_TRUE(refused.finished && !refused.signalled && refused.code == 255) << refused;
    EXPECT_TRUE(desktop_.IsOnTop(cover)) << "a window the note named was raised";
    EXPECT_EQ(desktop_.Focused(), cover);
    EXPECT_EQ(CountLogLines(first->folder(), kActiveAgain), 0);
    std::vector<std::string> log = ReadLines(second->folder() / "Log.txt");
    EXPECT_TRUE(LinesNaming(log, "focused it").empty() && LinesNaming(log, "activate it").empty())
        << "the second copy says it brought a window up";
  }
  EXPECT_TRUE(first->process().Running());
  desktop_.Focus(first->window());
  EscapeQuits(*first);
}

}  // namespace
}  // namespace e2e
