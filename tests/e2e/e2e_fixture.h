// e2e_fixture.h -- what every end-to-end case shares: the built game, a folder per case, the roads through a game
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_session.h"
#include "screens.h"
#include "x_driver.h"

namespace e2e {

// The screen of the cases that scale the window (tests/e2e.cmake gives them one this size), and
// the playfield's place on it in fullscreen: 2.25 x, bars left and right.
constexpr int kLargeScreenWidth = 1920;
constexpr int kLargeScreenHeight = 1080;
constexpr Rect kFullscreenPlayfield = {240, 0, 1440, 1080};

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A session in the fresh folder here()/name, sharing this case's XDG_RUNTIME_DIR.
  std::unique_ptr<GameSession> NewSession(const std::string& name, Assets assets = Assets::kLinked,
                                          Environment extra = {});
  // A session in a folder the case has filled itself.
  std::unique_ptr<GameSession> SessionIn(const std::filesystem::path& folder,
                                         Environment extra = {});
  // Fails the case unless the asset generator has filled the dist folder.
  void RequirePictures();

  // The roads through a game. Each checks what the player sees on the way and returns false
  // (with the failure recorded) when the game did not get there.
  bool SeeTitle(GameSession& game, const Scenery& scenery, const std::string& name,
                Picture* seen = nullptr);
  bool ClickIntoPlayfield(GameSession& game, const Scenery& scenery, Picture* seen = nullptr);
  // A shot straight up always falls short into the water; `holdMs` is how long the button is
  // held. When asked for, the looks just before the press and just before the release.
  bool MissStraightUp(GameSession& game, const Scenery& scenery, int holdMs,
                      Picture* aiming = nullptr, Picture* charging = nullptr);
  bool SeeResult(GameSession& game, const Scenery& scenery, Picture* seen = nullptr);
  bool EscapeQuits(GameSession& game);
  // What the player saw on the way through a whole game.
  struct Looks {
    Picture title, playfield, aiming, charging, result, titleAgain;
    std::string savedScore;  // score.txt as the result screen left it
  };
  // Title, playfield, three misses (the first held for `firstHoldMs`), result, back to the
  // title, Escape: a whole game. Call through ASSERT_NO_FATAL_FAILURE.
  void PlayWholeGame(GameSession& game, const Scenery& scenery, int firstHoldMs, Looks* looks);

  // Presses `keys` (F11, or Alt+Enter) and waits until the window covers the large screen, or
  // is back where and as large as it was (`windowed`); the session then points and looks
  // through the playfield's place. False, with the failure recorded, when it did not get there.
  bool GoFullscreen(GameSession& game, const std::vector<unsigned long>& keys);
  bool LeaveFullscreen(GameSession& game, const std::vector<unsigned long>& keys, WindowGeometry windowed);
  // Waits until the window is at `at` (its position too, unless negative) and the session
  // points and looks through `playfield`.
  bool WaitForWindowAt(GameSession& game, WindowGeometry at, Rect playfield);

  static std::vector<std::string> LinesNaming(const std::vector<std::string>& lines,
                                              const std::string& word);

  std::filesystem::path dist_;  // the built game with picture/ and sound/
  std::filesystem::path here_;  // this case's folder: screenshots, game folders, outputs
  std::filesystem::path xdgRuntime_;
  Scenery scenery_;  // of the dist folder's pictures
  std::unique_ptr<XDriver> x_;
};

}  // namespace e2e
