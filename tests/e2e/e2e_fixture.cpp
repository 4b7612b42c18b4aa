// e2e_fixture.cpp -- folders, sessions and the shared roads through a game, with what is checked on each
#include "e2e_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include "game_process.h"
// After GoogleTest, whose names Xlib's macros would otherwise take.
#include "desktop.h"

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr int kMiddleX = 320;  // a click anywhere will do; the middle of the window is sure to be on it
constexpr int kMiddleY = 240;
constexpr int kUpX = 90;  // straight above the aim origin (90, 405)
constexpr int kUpY = 100;
// Two of the guide dots above the barrel when it points straight up: drawn while the game waits
// for a shot, gone while one flies.
constexpr Rect kGuideAboveTheBarrel = {96, 252, 14, 46};
// Below the cannon, either side of where a shot straight up falls into the water: its splash
// rises here, the shot itself never passes.
constexpr Rect kSplashLeftOfTheShot = {0, 436, 78, 44};
constexpr Rect kSplashRightOfTheShot = {122, 436, 100, 44};

fs::path ArtifactRoot() {
  if (const char* root = std::getenv("PUNYURA_E2E_ARTIFACTS"); root != nullptr && root[0] != '\0') {
    return root;
  }
  return fs::temp_directory_path() / ("punyura-e2e-" + std::to_string(getpid()));
}

}  // namespace

void EndToEnd::SetUp() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  here_ = fs::absolute(ArtifactRoot() / (std::string(info->test_suite_name()) + "." + info->name()));
  fs::remove_all(here_);
  fs::create_directories(here_);
  xdgRuntime_ = here_ / "xdg";
  fs::create_directory(xdgRuntime_);
  chmod(xdgRuntime_.c_str(), 0700);

  const char* dist = std::getenv("PUNYURA_DIST");
  ASSERT_TRUE(dist != nullptr && dist[0] != '\0') << "PUNYURA_DIST names the built dist folder";
  dist_ = fs::absolute(dist);
  ASSERT_TRUE(fs::exists(dist_ / "punyura")) << dist_ << " holds no punyura: build the game first";
  scenery_ = LoadScenery(dist_ / "picture");

  x_ = std::make_unique<XDriver>();
  ASSERT_TRUE(x_->ok()) << x_->problem() << " (these cases run under xvfb-run)";
  ASSERT_TRUE(x_->FindWindows(kWindowTitle).empty()) << "a game window is open already";
}

void EndToEnd::TearDown() {
  if (HasFailure()) std::cout << "Screenshots, game folders and Log.txt files: " << here_ << "\n";
}

void EndToEnd::RequirePictures() {
  for (const char* name : {"title.png", "haikei.png", "maru2.png", "taihou+.png"}) {
    ASSERT_TRUE(fs::exists(dist_ / "picture" / name))
        << dist_ / "picture" / name << " is missing: run the asset generator (target assets)";
  }
}

std::unique_ptr<GameSession> EndToEnd::NewSession(const std::string& name, Assets assets,
                                                  Environment extra) {
  return SessionIn(MakeGameFolder(here_ / name, dist_, assets), std::move(extra));
}

std::unique_ptr<GameSession> EndToEnd::SessionIn(const fs::path& folder, Environment extra) {
  return std::make_unique<GameSession>(*x_, dist_, folder, xdgRuntime_, here_, std::move(extra));
}

bool EndToEnd::SeeTitle(GameSession& game, const Scenery& scenery, const std::string& name,
                        Picture* seen) {
  bool found = false;
  Picture shot = game.WaitFor(name, [&](const Picture& p) { return IsTitle(p, scenery); }, 5s, &found);
  EXPECT_TRUE(found) << "no title screen: " << TitleShare(shot, scenery) * 100
                     << "% of the frame is the title picture, caption ink "
                     << CaptionInk(shot, scenery);
  if (seen != nullptr) *seen = shot;
  return found;
}

bool EndToEnd::ClickIntoPlayfield(GameSession& game, const Scenery& scenery, Picture* seen) {
  // Clicked where the shots will aim: on a busy machine the game may sample the pointer a
  // frame later than asked, and then it is straight up already.
  game.Click(kUpX, kUpY);
  bool found = false;
  Picture shot =
      game.WaitFor("playfield", [&](const Picture& p) { return IsPlayfield(p, scenery); }, 3s, &found);
  EXPECT_TRUE(found) << "the click on the title did not lead to the playfield: sky "
                     << SkyShare(shot, scenery) * 100 << "% background, score line ink "
                     << HudInk(shot, scenery.background, kScoreLine);
  if (seen != nullptr) *seen = shot;
  return found;
}

bool EndToEnd::MissStraightUp(GameSession& game, const Scenery& scenery, int holdMs,
                              Picture* aiming, Picture* charging) {
  game.PointAt(kUpX, kUpY);
  Picture before = game.Look("aiming-up");
  if (aiming != nullptr) *aiming = before;
  game.Press();
  // The look at the ring is taken halfway, so that however long a screenshot takes on a busy
  // machine the button is held for holdMs: a longer hold would throw the shot higher.
  auto releaseAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(holdMs);
  std::this_thread::sleep_for(std::chrono::milliseconds(holdMs / 2));
  if (charging != nullptr) *charging = game.Look("charging");
  std::this_thread::sleep_until(releaseAt);
  game.Release();
  if (!scenery.texts) {
    // Nothing on screen counts the lives. The shot flies while the guide above the barrel is
    // gone. The round is over once the guide is back (the game waits for the next shot), or once
    // the shot's splash into the water below the cannon has risen and faded again: twenty frames,
    // well after the round was settled, which is all a last shot shows on its way to the result.
    // The splash alone is not enough: a press on the frame that settles the round is too early to
    // charge.
    bool flying = false;
    game.WaitFor(
        "in-flight",
        [&](const Picture& p) { return CountChanged(p, before, kGuideAboveTheBarrel, kChangeThreshold) >= 8; },
        3s, &flying);
    EXPECT_TRUE(flying) << "the guide above the barrel did not go when the shot was fired";
    if (!flying) return false;
    bool over = false;
    bool splashed = false;
    game.WaitFor(
        "round-over",
        [&](const Picture& p) {
          if (CountChanged(p, before, kGuideAboveTheBarrel, kChangeThreshold) == 0) return true;
          // Against the bare background: the look before the shot may still hold the last
          // round's fading splash.
          int splash = CountChanged(p, scenery.background, kSplashLeftOfTheShot, kChangeThreshold) +
                       CountChanged(p, scenery.background, kSplashRightOfTheShot, kChangeThreshold);
          if (splash >= 20) splashed = true;
          return splashed && splash == 0;
        },
        5s, &over);
    EXPECT_TRUE(over) << "no guide back, and no splash below the cannon that faded, within 5 s of a "
                         "shot straight up";
    return over;
  }
  // The round is over when the lives counter has changed and the game waits again: the guide is
  // back above the barrel, or the result screen shows. A shot held long enough rises through the
  // lives line on its way, so the counter alone could be read mid-flight.
  bool found = false;
  game.WaitFor(
      "round-over",
      [&](const Picture& p) {
        bool livesChanged = CountChanged(p, before, kLivesLine, kChangeThreshold) >= 10;
        bool waiting = CountChanged(p, before, kGuideAboveTheBarrel, kChangeThreshold) == 0 ||
                       IsResult(p, scenery);
        return livesChanged && waiting;
      },
      5s, &found);
  EXPECT_TRUE(found) << "the lives counter did not change and the game did not wait again within 5 s "
                        "of a shot straight up";
  return found;
}

bool EndToEnd::SeeResult(GameSession& game, const Scenery& scenery, Picture* seen) {
  bool found = false;
  Picture shot =
      game.WaitFor("result", [&](const Picture& p) { return IsResult(p, scenery); }, 4s, &found);
  EXPECT_TRUE(found) << "no result screen: GAMEOVER ink " << GameOverInk(shot, scenery)
                     << ", rating ink " << RatingInk(shot, scenery);
  if (seen != nullptr) *seen = shot;
  return found;
}

bool EndToEnd::EscapeQuits(GameSession& game) {
  game.PressEscape();
  ExitStatus status = game.WaitForExit(3s);
  EXPECT_TRUE(status.finished && !status.signalled && status.code == 255)
      << "Escape should end the game with status 255; it gave " << status;
  return status.finished;
}

void EndToEnd::PlayWholeGame(GameSession& game, const Scenery& scenery, int firstHoldMs,
                             Looks* looks) {
  ASSERT_TRUE(SeeTitle(game, scenery, "title", &looks->title));
  ASSERT_TRUE(ClickIntoPlayfield(game, scenery, &looks->playfield));
  ASSERT_TRUE(MissStraightUp(game, scenery, firstHoldMs, &looks->aiming, &looks->charging));
  ASSERT_TRUE(MissStraightUp(game, scenery, 100));
  ASSERT_TRUE(MissStraightUp(game, scenery, 100));
  if (scenery.texts) {
    ASSERT_TRUE(SeeResult(game, scenery, &looks->result));
  } else {
    // Without texts the result screen is the playfield without the guide; the last miss waited
    // until its splash had faded, well after the round was settled.
    looks->result = game.Look("result");
  }
  // Saved on the result screen's first frame.
  looks->savedScore = ReadFile(game.folder() / "score.txt");
  // Only the result screen leads back to the title on a click.
  game.Click(kMiddleX, kMiddleY);
  ASSERT_TRUE(SeeTitle(game, scenery, "title-again", &looks->titleAgain));
  EscapeQuits(game);
}

bool EndToEnd::GoFullscreen(GameSession& game, const std::vector<unsigned long>& keys) {
  game.PressKeys(keys);
  return WaitForWindowAt(game, {0, 0, kLargeScreenWidth, kLargeScreenHeight}, kFullscreenPlayfield);
}

bool EndToEnd::LeaveFullscreen(GameSession& game, const std::vector<unsigned long>& keys,
                               WindowGeometry windowed) {
  game.PressKeys(keys);
  return WaitForWindowAt(game, windowed, {0, 0, windowed.width, windowed.height});
}

bool EndToEnd::WaitForWindowAt(GameSession& game, WindowGeometry at, Rect playfield) {
  // There for a tenth of a second: a window manager may still move what it has just resized.
  WindowGeometry now;
  int steady = 0;
  bool there = WaitUntil(3s, [&] {
    WindowGeometry before = now;
    now = x_->Geometry(game.window());
    bool right = now.width == at.width && now.height == at.height && (at.x < 0 || now.x == at.x) &&
                 (at.y < 0 || now.y == at.y);
    steady = right && now.x == before.x && now.y == before.y ? steady + 1 : 0;
    return steady >= 5;
  });
  EXPECT_TRUE(there) << "the window is " << now.width << "x" << now.height << " at (" << now.x
                     << ", " << now.y << "), not " << at.width << "x" << at.height;
  if (there) game.ShowsPlayfieldAt(playfield);
  return there;
}

std::vector<std::string> EndToEnd::LinesNaming(const std::vector<std::string>& lines,
                                               const std::string& word) {
  std::vector<std::string> naming;
  for (const std::string& line : lines) {
    if (line.find(word) != std::string::npos) naming.push_back(line);
  }
  return naming;
}

}  // namespace e2e
