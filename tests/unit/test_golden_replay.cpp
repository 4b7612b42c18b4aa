// test_golden_replay.cpp -- long games played by an aiming bot, every call and random draw checked against stored digests
//
// The bot reads the record between frames and answers with plain input: where to point, how
// long to hold. Its games reach every tier and every rating, hit the block, fire by holding,
// restart, and end by Escape or the close button. Everything the platform is asked for is
// digested per stream; the digests of every second of play are kept in tests/golden/replays.txt.
// A change that alters one draw, one sound or one random draw shows as the first second that
// differs. A deliberate change of what the game draws regenerates the file:
//   PUNYURA_WRITE_GOLDEN=1 build/tests/unit_tests --gtest_filter='GoldenReplay.*'
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "game/aim.h"
#include "game/game_main.h"
#include "game/shot.h"
#include "game/targets.h"
#include "game_fixture.h"
#include "platform/fnv1a.h"

namespace {

constexpr int kCheckpointFrames = 60;
const char* const kStreams[] = {"screen", "sound", "random", "images", "log"};

// Which stream a call belongs to. Loads and releases are checked in their order, not by frame:
// what they make visible is in the screen stream, whose draws say whether they showed anything.
int StreamOf(const std::string& op) {
  if (op == "PlaySoundFile" || op == "PlaySoundLooping" || op == "LoadSound") return 1;
  if (op == "rand" || op == "PlatformRand") return 2;
  if (op == "LoadImage" || op == "ReleaseImage" || op == "CreateFontToHandle" ||
      op == "PlatformInit" || op == "PlatformShutdown")
    return 3;
  if (op == "WriteLog") return 4;
  return 0;
}

// Running FNV-1a digests of each stream, and the calls of the current second for a report.
class Digests {
 public:
  void Add(const fake::Call& c) {
    int stream = StreamOf(c.op);
    // Sounds, random draws and log lines count with the frame they happen in.
    const int frame = fake::Get().frame;
    const int counted = stream == 1 || stream == 2 || stream == 4 ? frame : 0;
    Mix(stream, c.op.data(), c.op.size() + 1);
    Mix(stream, &counted, sizeof counted);
    for (double a : c.args) Mix(stream, &a, sizeof a);
    Mix(stream, c.text.data(), c.text.size() + 1);
    Mix(stream, &c.drew, sizeof c.drew);
    recent_[stream].push_back({c, frame});
  }
  std::string Line(const std::string& label) const {
    std::string out = label;
    char digest[24];
    for (int i = 0; i < 5; ++i) {
      std::snprintf(digest, sizeof digest, " %016" PRIx64, hash_[i]);
      out += std::string(" ") + kStreams[i] + digest;
    }
    return out;
  }
  void StartSecond() {
    for (auto& calls : recent_) calls.clear();
  }
  // The calls since the last checkpoint of the streams whose digest differs from `expected`.
  std::string Report(const std::string& expected) const {
    std::istringstream in(expected);
    std::string label, name, value;
    in >> label;
    std::ostringstream out;
    for (int i = 0; i < 5 && in >> name >> value; ++i) {
      char digest[24];
      std::snprintf(digest, sizeof digest, "%016" PRIx64, hash_[i]);
      if (value == digest) continue;
      out << "stream " << name << " since the last checkpoint:\n";
      int shown = 0;
      for (const auto& [c, frame] : recent_[i]) {
        if (++shown > 80) break;
        out << "  @" << frame << " " << c.op;
        for (double a : c.args) out << " " << a;
        if (!c.text.empty()) out << " \"" << c.text << "\"";
        if (c.op.rfind("Draw", 0) == 0) out << (c.drew ? " shown" : " blank");
        out << "\n";
      }
    }
    return out.str();
  }

 private:
  void Mix(int stream, const void* data, size_t size) {
    hash_[stream] = Fnv1a(hash_[stream], data, size);
  }

  std::uint64_t hash_[5] = {kFnv1aStart, kFnv1aStart, kFnv1aStart, kFnv1aStart, kFnv1aStart};
  std::vector<std::pair<fake::Call, int>> recent_[5];
};

// ---------------------------------------------------------------- the bot

// One shot as the player makes it: point at the press point for `wait` frames, hold for
// `charge` frames, release.
struct Shot {
  int x, y, wait, charge;
};

constexpr Shot kStraightUp = {90, 100, 1, 5};  // falls back into the water beside the cannon

// Bobbing offsets j frames after now, worked out by the game's own swing.
std::vector<int> OffsetsAhead(const GameRecord& g, int frames) {
  static GameRecord swing;
  swing.bobPhase = g.bobPhase;
  swing.bobSpeed = g.bobSpeed;
  swing.bobOffset = g.bobOffset;
  std::vector<int> offsets = {g.bobOffset};
  for (int j = 1; j <= frames; ++j) {
    AdvanceBobbing(&swing);
    offsets.push_back(swing.bobOffset);
  }
  return offsets;
}

// Searches press points and charges for a shot whose path comes within `margin` of the aim
// (the target, or the block when `atBlock`) before it comes near anything else.
bool Solve(const GameRecord& g, bool atBlock, Shot* shot) {
  constexpr double kMargin = 28.0;  // px, inside the hit distance
  constexpr double kClear = 38.0;   // px, kept from what must not be touched first
  const bool bobbing = g.targetMoving && !atBlock;
  const int waits = bobbing ? kBobPeriod / g.bobSpeed : 1;
  const std::vector<int> offsets = OffsetsAhead(g, waits + 400);
  auto near = [](double x, double y, double tx, double ty, double d) {
    return (x - tx) * (x - tx) + (y - ty) * (y - ty) <= d * d;
  };
  const double aimX = atBlock ? g.blockX : g.targetX;
  const double aimY = atBlock ? g.blockY : g.targetY;
  const double avoidX = atBlock ? g.targetX : g.blockX;
  const double avoidY = atBlock ? g.targetY : g.blockY;
  std::vector<std::pair<double, double>> path;
  for (int tenth = 0; tenth <= 900; tenth += 5) {
    double a = tenth * kPi / 1800.0;
    int px = static_cast<int>(std::lround(kAimOriginX + 300 * std::cos(a)));
    int py = static_cast<int>(std::lround(kAimOriginY - 300 * std::sin(a)));
    double angle = AimAngleTo(px, py);
    for (int charge = 1; charge <= 100; ++charge) {
      // The flight up to the first frame that comes near what is to be kept clear.
      path.clear();
      double x = kPivotX + kMuzzleDistance * std::cos(angle);
      double y = kPivotY + kMuzzleDistance * std::sin(angle);
      double speed = LaunchSpeed(charge);
      double vx = speed * std::cos(angle), vy = speed * std::sin(angle);
      while (y <= kWaterLine && x <= kRightEdge && path.size() < 300) {
        x += vx;
        y += vy;
        vy += kGravity;
        if (!bobbing && near(x, y, aimX, aimY, kMargin)) {
          *shot = {px, py, 1, charge};
          return true;
        }
        if (near(x, y, avoidX, avoidY, kClear)) break;
        path.push_back({x, y});
      }
      if (!bobbing) continue;
      for (int wait = 1; wait <= waits; ++wait) {
        for (size_t k = 1; k <= path.size(); ++k) {
          auto [sx, sy] = path[k - 1];
          if (std::abs(sx - aimX) > kMargin) continue;
          int ty = static_cast<int>(kBobBaseY - g.targetRadius - offsets[wait + charge + k + 1]);
          if (near(sx, sy, aimX, ty, kMargin)) {
            *shot = {px, py, wait, charge};
            return true;
          }
        }
      }
    }
  }
  return false;
}

// What one game of a run is to be: hits until `hitsTo` (one shot at the block when the score
// is `blockAt`), then misses, the first of them held until it fires by itself when `holdMiss`.
struct GamePlan {
  int hitsTo;
  int blockAt = -1;
  bool holdMiss = false;
};

enum class Ending { kEscapeWhileAiming, kCloseOnTheTitle, kCloseInFlight };

struct PlayedRun {
  long long seed;
  std::vector<GamePlan> games;  // the last one ends the run as `ending` says
  Ending ending;
};

// What the run went through, so that the test can insist that the digests cover it.
struct Seen {
  int hits = 0, blockHits = 0, resultScreens = 0, heldShots = 0, fogs = 0, splashes = 0;
  std::set<std::string> ratings;
};

class Bot {
 public:
  explicit Bot(const PlayedRun& run) : run_(run) {}

  // The input of the next frame; `last` is set with the run's last one.
  fake::FrameInput Next(const GameRecord& g, bool* last) {
    if (queue_.empty()) Plan(g);
    fake::FrameInput input = queue_.front();
    queue_.pop_front();
    *last = ending_ && queue_.empty();
    return input;
  }

 private:
  void Add(int frames, int buttons, int x, int y) {
    for (int i = 0; i < frames; ++i) queue_.push_back({buttons, x, y, false});
  }
  void Fire(const Shot& s) {
    Add(s.wait, 0, s.x, s.y);
    Add(s.charge, 1, s.x, s.y);
    Add(1, 0, s.x, s.y);
  }
  void Click(int wait) {
    Add(wait, 0, 300, 300);
    Add(1, 1, 300, 300);
    Add(1, 0, 300, 300);
  }

  void Plan(const GameRecord& g) {
    const bool lastGame = game_ + 1 >= static_cast<int>(run_.games.size());
    if (g.phase == Title) {
      if (started_ && lastGame && run_.ending == Ending::kCloseOnTheTitle) {
        ending_ = true;
        Add(30, 0, 300, 300);
        return;
      }
      if (started_) ++game_;
      started_ = true;
      blockTried_ = heldMissed_ = false;
      Click(25);
      return;
    }
    if (g.phase == GameOver) return Click(40);
    if (g.phase != Ready || g.heldFrames != 0) return Add(1, 0, 300, 300);

    const GamePlan& plan = run_.games[game_];
    const bool done = g.score >= plan.hitsTo;
    if (lastGame && done && run_.ending == Ending::kEscapeWhileAiming) {
      ending_ = true;
      queue_.push_back({0, 200, 200, true});
      return;
    }
    Shot shot = kStraightUp;
    if (g.score == plan.blockAt && !blockTried_) {
      blockTried_ = true;
      Solve(g, true, &shot);
    } else if (!done) {
      Solve(g, false, &shot);
    } else if (plan.holdMiss && !heldMissed_) {
      heldMissed_ = true;
      shot.charge = kAutoFireFrames;
    }
    Fire(shot);
    if (lastGame && done && run_.ending == Ending::kCloseInFlight) {
      ending_ = true;
      Add(20, 0, shot.x, shot.y);
    }
  }

  const PlayedRun& run_;
  std::deque<fake::FrameInput> queue_;
  int game_ = 0;
  bool started_ = false;
  bool ending_ = false;
  bool blockTried_ = false;
  bool heldMissed_ = false;
};

// ---------------------------------------------------------------- the runs

const PlayedRun kRuns[] = {
    {1001, {{26}, {0, -1, true}, {3}}, Ending::kEscapeWhileAiming},
    {2002, {{17, 16}, {7}}, Ending::kCloseOnTheTitle},
    {3003, {{22}, {12}, {1}}, Ending::kCloseInFlight},
};

std::string GoldenPath() { return std::string(PUNYURA_GOLDEN_DIR) + "/replays.txt"; }

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

class GoldenReplay : public GameTest {
 protected:
  GoldenReplay() : golden_(ReadLines(GoldenPath())) {}

  // Plays a run with the bot; fills the inputs it gave and what the run went through.
  void PlayWithBot(const PlayedRun& run, std::vector<fake::FrameInput>* inputs, Seen* seen) {
    Digests digests;
    Start(run.seed, &digests, seen);
    fake::State& s = fake::Get();
    s.script.assign(40000, fake::FrameInput{});
    auto game = std::make_unique<GameRecord>();
    ASSERT_EQ(StartUp(game.get()), kKeepRunning);
    Bot bot(run);
    for (int status = kKeepRunning; status == kKeepRunning;) {
      ASSERT_LT(inputs->size(), 39000u) << "run " << run.seed << " does not end";
      bool last = false;
      fake::FrameInput input = bot.Next(*game, &last);
      s.script[s.frame + 1] = input;
      inputs->push_back(input);
      if (last && !input.escape) s.script.resize(s.frame + 2);  // the window closes on this frame
      const GameRecord before = *game;
      status = RunFrame(game.get());
      seen->hits += game->score > before.score;
      seen->blockHits += game->deflected > before.deflected;
      seen->resultScreens += game->phase == GameOver && before.phase != GameOver;
      seen->heldShots += before.phase == Charging && game->phase == Launch &&
                         game->charge == kAutoFireFrames - 1;
    }
    Finish(&digests);
  }

  // The same run from its seed and inputs alone, through the game's entry.
  void PlayFromInputs(long long seed, const std::vector<fake::FrameInput>& inputs) {
    Digests digests;
    Seen ignored;
    Start(seed, &digests, &ignored);
    fake::Get().script = inputs;
    GameMain();
    Finish(&digests);
  }

  // Every call goes to the digests; each second's digests become a line, compared as it is made
  // so that the first difference can show the calls that made it.
  void Start(long long seed, Digests* digests, Seen* seen) {
    fake::Reset();
    fs::remove("score.txt");  // every run starts without a best score
    fake::State& s = fake::Get();
    s.calendarTime = seed;
    s.record = false;
    s.recordRandom = true;
    Emit("run " + std::to_string(seed), *digests);
    s.observer = [this, digests, seen](const fake::Call& c) {
      int frame = fake::Get().frame;
      if (c.op == "ClearScreen" && frame > 0 && frame % kCheckpointFrames == 0) {
        Emit(digests->Line(std::to_string(frame)), *digests);
        digests->StartSecond();
      }
      digests->Add(c);
      if (c.op == "PlatformRand" && c.args[0] == 200) ++seen->fogs;
      if (c.op == "PlaySoundFile" && c.text == "sound/zabun.wav") ++seen->splashes;
      if (c.op == "DrawText" && c.text.rfind("評価:", 0) == 0) seen->ratings.insert(c.text);
    };
  }
  void Finish(Digests* digests) {
    Emit(digests->Line("end " + std::to_string(fake::Get().frame)), *digests);
    fake::Get().observer = nullptr;
  }
  void Emit(const std::string& line, const Digests& digests) {
    size_t at = played_.size();
    played_.push_back(line);
    if (mismatch_.empty() && at < golden_.size() && golden_[at] != line) {
      mismatch_ = "first difference at line " + std::to_string(at) + "\n  stored: " + golden_[at] +
                  "\n  played: " + line + "\n" + digests.Report(golden_[at]);
    }
  }

  std::vector<std::string> golden_;
  std::vector<std::string> played_;
  std::string mismatch_;
};

TEST_F(GoldenReplay, LongGamesDrawSoundAndDrawTheirRandomNumbersAsStored) {
  Seen seen;
  for (const PlayedRun& run : kRuns) {
    std::vector<fake::FrameInput> inputs;
    size_t first = played_.size();
    ASSERT_NO_FATAL_FAILURE(PlayWithBot(run, &inputs, &seen));
    std::vector<std::string> byBot(played_.begin() + first, played_.end());
    played_.resize(first);
    PlayFromInputs(run.seed, inputs);
    std::vector<std::string> byInputs(played_.begin() + first, played_.end());
    EXPECT_EQ(byInputs, byBot) << "run " << run.seed << " does not replay from its seed and inputs";
  }
  // The digests are only worth what the games went through.
  EXPECT_EQ(seen.hits, 26 + 3 + 17 + 7 + 22 + 12 + 1);
  EXPECT_EQ(seen.blockHits, 1);
  EXPECT_EQ(seen.heldShots, 1);
  EXPECT_EQ(seen.resultScreens, 6);
  EXPECT_EQ(seen.ratings.size(), 6u) << "E to S";
  EXPECT_GE(seen.fogs, 30);
  EXPECT_GE(seen.splashes, 20);

  if (std::getenv("PUNYURA_WRITE_GOLDEN") != nullptr) {
    std::ofstream out(GoldenPath());
    out << "# Digests of the games of tests/unit/test_golden_replay.cpp: each stream every "
        << kCheckpointFrames << " frames.\n"
        << "# Written on purpose only: PUNYURA_WRITE_GOLDEN=1 build/tests/unit_tests "
           "--gtest_filter='GoldenReplay.*'\n";
    for (const std::string& line : played_) out << line << "\n";
    GTEST_SKIP() << "wrote " << GoldenPath();
  }
  ASSERT_FALSE(golden_.empty()) << GoldenPath() << " is missing";
  EXPECT_TRUE(mismatch_.empty()) << mismatch_;
  EXPECT_EQ(played_.size(), golden_.size());
}

}  // namespace
