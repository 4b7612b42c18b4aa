// frame_bench.cpp -- what one game frame costs in steady Ready, Flight and GameOver, and the full particle pool
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/alloc_count.h"
#include "game/frame_loop.h"
#include "game/game_record.h"
#include "game/startup.h"
#include "platform/input.h"
#include "platform/null/null.h"
#include "render/particles.h"

namespace {

namespace fs = std::filesystem;

// Start-up reads score.txt and the result screen writes it: both stay in a folder of our own.
class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/punyura-bench-XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    path_ = name;
    old_ = fs::current_path();
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    fs::current_path(old_, ignored);
    fs::remove_all(path_, ignored);
  }
  bool ok() const { return !path_.empty(); }

 private:
  fs::path path_, old_;
};

// A game started as the program starts it and played on through the null platform's input.
class Game {
 public:
  bool Start() { return StartUp(record_.get()) == kKeepRunning; }
  void Frames(int n, int buttons, int x = 300, int y = 300) {
    NullSetInput(buttons, x, y);
    for (int i = 0; i < n; ++i) RunFrame(record_.get());
  }
  void Click(int x = 300, int y = 300) {
    Frames(1, kMouseLeft, x, y);
    Frames(1, 0, x, y);
  }
  void ToReady() {
    Click();      // the title
    Frames(1, 0);  // Loading
  }
  // Straight up from the cannon, which no target can stand in the way of; back down in the water.
  void Miss() {
    Frames(2, 0, 90, 100);
    Click(90, 100);
    Frames(120, 0, 90, 100);
  }
  GameRecord* record() { return record_.get(); }

 private:
  std::unique_ptr<GameRecord> record_ = std::make_unique<GameRecord>();
};

const char* PhaseName(int phase) {
  static const char* const names[] = {"Title",  "Loading", "Ready",    "Charging",
                                      "Launch", "Flight",  "RoundEnd", "GameOver"};
  return phase >= 0 && phase <= GameOver ? names[phase] : "?";
}

// Counts only what happens inside the frame, not the benchmark library's own bookkeeping.
struct FrameCounts {
  long long news = 0;
  long long mallocs = 0;
  long long changedPixels = 0;

  template <typename Body>
  void Around(Body body) {
    long long n = alloc_count::NewCalls();
    long long m = alloc_count::MallocCalls();
    long long c = NullChangedPixels();
    body();
    news += alloc_count::NewCalls() - n;
    mallocs += alloc_count::MallocCalls() - m;
    changedPixels += NullChangedPixels() - c;
  }

  void Report(benchmark::State& state) const {
    using benchmark::Counter;
    state.counters["allocs/frame"] = Counter(static_cast<double>(news), Counter::kAvgIterations);
    state.counters["mallocs/frame"] = Counter(static_cast<double>(mallocs), Counter::kAvgIterations);
    state.counters["changed px/frame"] =
        Counter(static_cast<double>(changedPixels), Counter::kAvgIterations);
  }
};

// Runs whole frames in one phase; prepare puts back whatever would move the game out of it.
template <typename Prepare>
void MeasureFrames(benchmark::State& state, Game& game, int phase, Prepare prepare) {
  if (game.record()->phase != phase) {
    state.SkipWithError((std::string("could not reach ") + PhaseName(phase) + ", stuck in " +
                         PhaseName(game.record()->phase))
                            .c_str());
    return;
  }
  NullSetInput(0, 300, 300);
  FrameCounts counts;
  for (auto _ : state) {
    prepare(game.record());
    counts.Around([&] { benchmark::DoNotOptimize(RunFrame(game.record())); });
  }
  if (game.record()->phase != phase) {
    state.SkipWithError((std::string("left ") + PhaseName(phase) + " for " +
                         PhaseName(game.record()->phase) + " while measuring")
                            .c_str());
    return;
  }
  counts.Report(state);
}

void FrameReady(benchmark::State& state) {
  Game game;
  if (!game.Start()) return state.SkipWithError("start-up failed");
  game.ToReady();
  MeasureFrames(state, game, Ready, [](GameRecord*) {});
}

void FrameFlight(benchmark::State& state) {
  Game game;
  if (!game.Start()) return state.SkipWithError("start-up failed");
  game.ToReady();
  game.Click(400, 250);      // a tap: Charging, then Launch
  game.Frames(1, 0, 400, 250);  // fired: the first frame of flight
  MeasureFrames(state, game, Flight, [](GameRecord* g) {
    // High above the water and left of the right edge, more than 240 px from any place a target
    // or the block can be: each frame flies, pulls and tests the hits, and no frame ends the round.
    g->shotX = 560.0;
    g->shotY = 100.0;
    g->shotVX = 0.0;
    g->shotVY = 0.0;
  });
}

void FrameGameOver(benchmark::State& state) {
  Game game;
  if (!game.Start()) return state.SkipWithError("start-up failed");
  game.ToReady();
  for (int life = 0; life < kStartLives; ++life) game.Miss();
  MeasureFrames(state, game, GameOver, [](GameRecord*) {});
}

// Every slot busy, the three kinds in turn, none of them ever dying.
void FullParticlePool(benchmark::State& state) {
  auto pool = std::make_unique<ParticlePool>();
  ClearParticles(pool.get());
  for (int i = 0; i < kParticleCount; ++i) {
    switch (i % 3) {
      case 0:
        EmitFog(pool.get(), 1);
        break;
      case 1:
        EmitHitBurst(pool.get(), 1, 320, 240);
        break;
      default:
        EmitSplash(pool.get(), 1, 320);
        break;
    }
  }
  for (Particle& p : pool->slots) p.life = INT_MAX;
  FrameCounts counts;
  for (auto _ : state) {
    counts.Around([&] { AdvanceParticles(pool.get()); DrawParticles(*pool); });
    benchmark::ClobberMemory();
  }
  counts.Report(state);
  state.SetItemsProcessed(state.iterations() * kParticleCount);
}

// A counter that missed allocations would report a false 0 for every frame.
bool CountersSeeAllocations() {
  long long news = alloc_count::NewCalls();
  long long mallocs = alloc_count::MallocCalls();
  int* object = new int(1);
  benchmark::DoNotOptimize(object);
  delete object;
  void* block = std::malloc(16);
  benchmark::DoNotOptimize(block);
  std::free(block);
  return alloc_count::NewCalls() == news + 1 && alloc_count::MallocCalls() == mallocs + 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (!CountersSeeAllocations()) {
    std::fprintf(stderr, "frame_bench: the allocation counters miss allocations\n");
    return 1;
  }
  ScratchFolder folder;
  if (!folder.ok()) {
    std::perror("frame_bench: no scratch folder");
    return 1;
  }
  benchmark::RegisterBenchmark("RunFrame/Ready", FrameReady);
  benchmark::RegisterBenchmark("RunFrame/Flight", FrameFlight);
  benchmark::RegisterBenchmark("RunFrame/GameOver", FrameGameOver);
  benchmark::RegisterBenchmark("AdvanceAndDrawParticles/1000_active", FullParticlePool);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
