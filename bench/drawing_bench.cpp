// drawing_bench.cpp -- what the drawing core costs a frame of the game in Ready, with the pointer sweeping and still, and what it allocates
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/game_folder.h"
#include "game/frame_loop.h"
#include "game/game_record.h"
#include "game/startup.h"
#include "platform/input.h"
#include "platform/null/null.h"

namespace {

// Kept a call of its own, so that callgrind can count the measured frames alone:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'
//     build/bench/drawing_bench --benchmark_filter=sweeping --frames=3000
[[gnu::noinline]] int MeasuredFrame(GameRecord* game) { return RunFrame(game); }

int Triangle(int phase, int span) {
  phase %= 2 * span;
  return phase < span ? phase : 2 * span - phase;
}

// The game started as the program starts it, clicked past its title into Ready, and run on for
// fifty seconds: the fog is out, the texts are cached and the kept stretches have all been made.
class Game {
 public:
  bool StartInReady() {
    if (StartUp(record_.get()) != kKeepRunning) return false;
    Frames(1, kMouseLeft);
    Frames(1, 0);
    Frames(1, 0);  // Loading
    Frames(3000, 0);
    return record_->phase == Ready;
  }
  void Frames(int n, int buttons) {
    NullSetInput(buttons, 300, 300);
    for (int i = 0; i < n; ++i) RunFrame(record_.get());
  }
  GameRecord* record() { return record_.get(); }

 private:
  std::unique_ptr<GameRecord> record_ = std::make_unique<GameRecord>();
};

// The pointer over the upper right quarter of the window as scripts/measure_vs_baseline.sh
// moves it: a step every 50 ms, three frames.
//
// After a screen copy, each frame first runs through what the window system does between two
// of the game's frames: a whole frame copied from one buffer to another (SDL's copy of the
// texture to the window, twice over with the X server's), which leaves the caches holding those
// and not the game's pictures and lists. Cold, what is copied is larger than any cache, so the
// frame finds nothing of its own there, as on a busy desktop. Only the frame itself is timed.
constexpr size_t kScreenCopyPixels = 640 * 480 * 2;
constexpr size_t kColdCopyPixels = 16 << 20;  // 64 MB

void MeasureReady(benchmark::State& state, bool sweeping, size_t copiedPixels) {
  Game game;
  std::vector<std::uint32_t> shown(copiedPixels, 0xFF000000u);
  std::vector<std::uint32_t> window(shown.size());
  if (!game.StartInReady()) return state.SkipWithError("the game did not reach Ready");
  long long frame = 0;
  long long news = 0;
  long long mallocs = 0;
  long long changed = NullChangedPixels();
  for (auto _ : state) {
    if (sweeping && frame % 3 == 0) {
      long long move = frame / 3;
      NullSetInput(0, 330 + Triangle(static_cast<int>(move * 7 % 600), 300),
                   10 + Triangle(static_cast<int>(move * 5 % 440), 220));
    }
    if (!shown.empty()) {
      std::memcpy(window.data(), shown.data(), shown.size() * sizeof shown[0]);
      benchmark::ClobberMemory();
    }
    long long n = alloc_count::NewCalls();
    long long m = alloc_count::MallocCalls();
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(MeasuredFrame(game.record()));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    news += alloc_count::NewCalls() - n;
    mallocs += alloc_count::MallocCalls() - m;
    ++frame;
  }
  if (game.record()->phase != Ready) return state.SkipWithError("left Ready while measuring");
  using benchmark::Counter;
  state.counters["allocs/frame"] = Counter(static_cast<double>(news), Counter::kAvgIterations);
  state.counters["mallocs/frame"] = Counter(static_cast<double>(mallocs), Counter::kAvgIterations);
  state.counters["changed px/frame"] = Counter(
      static_cast<double>(NullChangedPixels() - changed), Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  GameFolder folder(std::filesystem::path(PUNYURA_DIST_DIR) / "picture");
  if (!folder.ok()) {
    std::fprintf(stderr, "drawing_bench: no game folder with the pictures of %s\n", PUNYURA_DIST_DIR);
    return 1;
  }
  // --frames=N measures exactly N frames each, the same frames on every run: for callgrind.
  long long frames = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frames=", 9) == 0) {
      frames = std::atoll(argv[i] + 9);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::internal::Benchmark* runs[] = {
      benchmark::RegisterBenchmark("Ready/pointer_sweeping", MeasureReady, true, size_t{0}),
      benchmark::RegisterBenchmark("Ready/pointer_still", MeasureReady, false, size_t{0}),
      benchmark::RegisterBenchmark("Ready/pointer_sweeping_after_screen_copy", MeasureReady, true,
                                   kScreenCopyPixels),
      // Each cold frame first copies 64 MB, untimed: a fixed number keeps the run to seconds.
      benchmark::RegisterBenchmark("Ready/pointer_sweeping_cold", MeasureReady, true, kColdCopyPixels)
          ->Iterations(600),
  };
  for (benchmark::internal::Benchmark* run : runs) {
    run->UseManualTime();
    if (frames > 0) run->Iterations(frames);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
