// frame_cost.cpp -- RunFrame's cost in steady Ready, Flight and GameOver, built both natively and to WebAssembly
//
// The same frames as frame_bench over the null platform, timed with a plain clock so that the
// WebAssembly build (run by Node) and the native one print figures side by side.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game/frame_loop.h"
#include "game/game_record.h"
#include "game/startup.h"
#include "platform/input.h"
#include "platform/null/null.h"

namespace {

constexpr int kFramesPerBatch = 20000;
constexpr int kBatches = 7;

struct Game {
  std::unique_ptr<GameRecord> record = std::make_unique<GameRecord>();
  void Frames(int n, int buttons, int x = 300, int y = 300) {
    NullSetInput(buttons, x, y);
    for (int i = 0; i < n; ++i) RunFrame(record.get());
  }
  void Click(int x = 300, int y = 300) {
    Frames(1, kMouseLeft, x, y);
    Frames(1, 0, x, y);
  }
};

// Median nanoseconds per frame over the batches; prepare puts back what would end the phase.
template <typename Prepare>
double Measure(Game& game, Prepare prepare) {
  double batches[kBatches];
  for (double& batch : batches) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerBatch; ++i) {
      prepare(game.record.get());
      RunFrame(game.record.get());
    }
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    batch = took.count() / kFramesPerBatch;
  }
  std::sort(batches, batches + kBatches);
  return batches[kBatches / 2];
}

}  // namespace

int main() {
  char folder[] = "/tmp/punyura-cost-XXXXXX";
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return 1;
  Game ready;
  StartUp(ready.record.get());
  ready.Click();
  ready.Frames(1, 0);
  NullSetInput(0, 300, 300);
  double readyNs = Measure(ready, [](GameRecord*) {});

  Game flight;
  StartUp(flight.record.get());
  flight.Click();
  flight.Frames(1, 0);
  flight.Click(400, 250);
  flight.Frames(1, 0, 400, 250);
  NullSetInput(0, 300, 300);
  double flightNs = Measure(flight, [](GameRecord* g) {
    g->shotX = 560.0;
    g->shotY = 100.0;
    g->shotVX = 0.0;
    g->shotVY = 0.0;
  });

  Game over;
  StartUp(over.record.get());
  over.Click();
  over.Frames(1, 0);
  for (int life = 0; life < kStartLives; ++life) {
    over.Frames(2, 0, 90, 100);
    over.Click(90, 100);
    over.Frames(120, 0, 90, 100);
  }
  NullSetInput(0, 300, 300);
  double overNs = Measure(over, [](GameRecord*) {});

  std::printf("RunFrame/Ready %.0f ns  RunFrame/Flight %.0f ns  RunFrame/GameOver %.0f ns  (phases %d %d %d)\n",
              readyNs, flightNs, overNs, ready.record->phase, flight.record->phase, over.record->phase);
  unlink("score.txt");
  chdir("/");
  rmdir(folder);
  return 0;
}
