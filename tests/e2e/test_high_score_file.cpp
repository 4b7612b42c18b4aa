// test_high_score_file.cpp -- leaving in the middle of a game: a new best is kept in score.txt, no new best leaves it untouched
#include <sys/stat.h>

#include <cmath>
#include <thread>

#include "e2e_fixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// What a player learns of the shot by watching it: it leaves the muzzle 30 px from the barrel's
// pivot along the aim, at 6 px a frame plus 0.1 for each frame of charge (which peaks at 100
// frames held), and falls 0.3 px a frame faster every frame. A target within 32 px is hit.
constexpr double kPivotX = 100, kPivotY = 385;
constexpr double kAimX = 90, kAimY = 405;
constexpr int kHoldMs = 1700;  // about 100 frames: the charge is at its peak, where it changes least
// Charges a hold of kHoldMs may give on a busy machine that shows fewer frames than it should.
constexpr int kLeastCharge = 80, kMostCharge = 100;

// The area where the first target can stand (on an arc 200 to 299 px from the pivot, up to 79°
// above the horizontal), clear of the texts, the cannon, the guide dots and the water.
constexpr Rect kTargetArea = {125, 95, 515, 345};
constexpr Rect kCannonCorner = {125, 335, 25, 100};

bool Hits(double angle, int charge, double targetX, double targetY) {
  double x = kPivotX + 30 * std::cos(angle), y = kPivotY + 30 * std::sin(angle);
  double speed = 6.0 + 0.1 * charge;
  double vx = speed * std::cos(angle), vy = speed * std::sin(angle);
  while (y <= 480 && x <= 640) {
    x += vx;
    y += vy;
    vy += 0.3;
    if (std::hypot(x - targetX, y - targetY) <= 26) return true;  // a few px inside the 32
  }
  return false;
}

struct Aim {
  int x = 0, y = 0;
  bool found = false;
};

// The press point whose shot hits at every charge the hold may give, in the middle of the
// angles that do: the one that forgives the most.
Aim AimAt(double targetX, double targetY) {
  std::vector<std::pair<int, int>> good;
  for (int tenth = 0; tenth <= 900; ++tenth) {
    double a = tenth * M_PI / 1800;
    int px = static_cast<int>(std::lround(kAimX + 300 * std::cos(a)));
    int py = static_cast<int>(std::lround(kAimY - 300 * std::sin(a)));
    double angle = std::atan2(py - kAimY, px - kAimX);
    bool all = true;
    for (int charge = kLeastCharge; charge <= kMostCharge && all; ++charge)
      all = Hits(angle, charge, targetX, targetY);
    if (all) good.push_back({px, py});
  }
  if (good.empty()) return {};
  auto [x, y] = good[good.size() / 2];
  return {x, y, true};
}

class HighScoreFile : public EndToEnd {
 protected:
  // Where the target stands: the lower right corner of what differs from the background
  // there, less that corner's place in the target picture about its pivot (16, 16).
  bool FindTarget(const Picture& playfield, double* x, double* y) {
    Picture target = LoadPngOverBlack((dist_ / "picture" / "target.png").string(), nullptr);
    int pictureRight = -1, pictureBottom = -1;
    for (int py = 0; py < target.height(); ++py)
      for (int px = 0; px < target.width(); ++px)
        if (ChannelDistance(target.At(px, py), {}) > 30) {
          pictureRight = std::max(pictureRight, px);
          pictureBottom = std::max(pictureBottom, py);
        }
    int right = -1, bottom = -1, count = 0;
    const Rect& a = kTargetArea;
    const Rect& c = kCannonCorner;
    for (int py = a.y; py < a.y + a.h; ++py)
      for (int px = a.x; px < a.x + a.w; ++px) {
        if (px >= c.x && px < c.x + c.w && py >= c.y && py < c.y + c.h) continue;
        if (ChannelDistance(playfield.At(px, py), scenery_.background.At(px, py)) <= 60) continue;
        right = std::max(right, px);
        bottom = std::max(bottom, py);
        ++count;
      }
    if (pictureRight < 0 || count < 50) return false;
    *x = right - (pictureRight - 16);
    *y = bottom - (pictureBottom - 16);
    return true;
  }

  // Shoots at the target until a shot scores; false when the lives run out first.
  bool ScoreOnePoint(GameSession& game, Picture playfield) {
    for (int shot = 1; shot <= 3; ++shot) {
      double tx = 0, ty = 0;
      if (!FindTarget(playfield, &tx, &ty)) {
        ADD_FAILURE() << "no target on the playfield";
        return false;
      }
      Aim aim = AimAt(tx, ty);
      if (!aim.found) {
        ADD_FAILURE() << "no aim reaches the target seen at (" << tx << ", " << ty << ")";
        return false;
      }
      game.PointAt(aim.x, aim.y);
      Picture before = playfield;
      if (shot == 1) {
        // From straight up (where the playfield was clicked into) the barrel turns to the aim.
        bool turned = false;
        before = game.WaitFor(
            "aimed",
            [&](const Picture& p) { return CountChanged(p, playfield, kCannonBox, 40) >= 30; }, 3s,
            &turned);
        if (!turned) {
          ADD_FAILURE() << "the barrel did not turn to (" << aim.x << ", " << aim.y << ")";
          return false;
        }
      }
      game.Press();
      std::this_thread::sleep_for(std::chrono::milliseconds(kHoldMs));
      game.Release();
      bool over = false;
      Picture after = game.WaitFor(
          "shot-" + std::to_string(shot),
          [&](const Picture& p) {
            return CountChanged(p, before, kScoreLine, kChangeThreshold) >= 10 ||
                   CountChanged(p, before, kLivesLine, kChangeThreshold) >= 10;
          },
          5s, &over);
      if (!over) {
        ADD_FAILURE() << "neither the score nor the lives changed within 5 s of a shot";
        return false;
      }
      if (CountChanged(after, before, kScoreLine, kChangeThreshold) >= 10) return true;
      playfield = game.Look("missed-" + std::to_string(shot));
    }
    ADD_FAILURE() << "three shots at the target, no hit";
    return false;
  }
};

TEST_F(HighScoreFile, ANewBestIsKeptWhenTheGameIsLeftWithEscape) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  auto game = NewSession("game");
  ASSERT_TRUE(game->Start()) << game->problem();
  ASSERT_TRUE(SeeTitle(*game, scenery_, "title"));
  Picture playfield;
  ASSERT_TRUE(ClickIntoPlayfield(*game, scenery_, &playfield));
  ASSERT_EQ(ReadFile(game->folder() / "score.txt"), "0") << "a missing score file is made with 0";
  ASSERT_TRUE(ScoreOnePoint(*game, playfield));
  ASSERT_TRUE(EscapeQuits(*game));
  EXPECT_EQ(ReadFile(game->folder() / "score.txt"), "1")
      << "the best score of a game left in the middle was lost";
}

TEST_F(HighScoreFile, LeavingWithoutANewBestLeavesTheFileUntouched) {
  ASSERT_NO_FATAL_FAILURE(RequirePictures());
  fs::path folder = MakeGameFolder(here_ / "game", dist_, Assets::kLinked);
  WriteFile(folder / "score.txt", "7");
  auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(folder / "score.txt", longAgo);
  struct stat before{};
  ASSERT_EQ(stat((folder / "score.txt").c_str(), &before), 0);

  auto game = SessionIn(folder);
  ASSERT_TRUE(game->Start()) << game->problem();
  ASSERT_TRUE(SeeTitle(*game, scenery_, "title"));
  ASSERT_TRUE(ClickIntoPlayfield(*game, scenery_));
  ASSERT_TRUE(MissStraightUp(*game, scenery_, 100));
  ASSERT_TRUE(game->CloseWindow());
  ExitStatus closed = game->WaitForExit(3s);
  EXPECT_TRUE(closed.finished && !closed.signalled && closed.code == 0)
      << "the close button should end the game with status 0; it gave " << closed;

  struct stat after{};
  ASSERT_EQ(stat((folder / "score.txt").c_str(), &after), 0);
  EXPECT_EQ(ReadFile(folder / "score.txt"), "7");
  EXPECT_EQ(after.st_ino, before.st_ino) << "score.txt was written again";
  EXPECT_TRUE(fs::last_write_time(folder / "score.txt") == longAgo) << "score.txt was written again";
}

}  // namespace
}  // namespace e2e
