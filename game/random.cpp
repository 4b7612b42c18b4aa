// random.cpp -- the game's two random streams: glibc's rand() sequence and a Mersenne Twister, both seeded at start-up
#include "game/random.h"

#include <cstdint>
#include <random>

namespace {

// glibc's default generator (random_r, TYPE_3): an additive lagged Fibonacci generator over 31
// words, r[i] = r[i - 31] + r[i - 3], whose first 310 outputs are thrown away after seeding, each
// result dropping the lowest bit. A run's targets then follow from its seed on every platform,
// whatever the C library's own rand() does there.
constexpr int kStateWords = 31;  // of the state
constexpr int kSeparation = 3;  // words between the front and the rear pointer

struct NumberState {
  std::int32_t words[kStateWords];
  int front;
  int rear;
};

NumberState numbers;
// The standard fixes std::mt19937's output for a seed, but not what its distributions make of
// it (libstdc++, libc++ and Emscripten's differ), so the reduction to 0..n is our own.
std::mt19937 upTo;
bool seeded = false;
RandomWatcher watcher = nullptr;

std::int32_t NextNumber() {
  std::uint32_t value = static_cast<std::uint32_t>(numbers.words[numbers.front]) +
                        static_cast<std::uint32_t>(numbers.words[numbers.rear]);
  numbers.words[numbers.front] = static_cast<std::int32_t>(value);
  numbers.front = (numbers.front + 1) % kStateWords;
  numbers.rear = (numbers.rear + 1) % kStateWords;
  return static_cast<std::int32_t>(value >> 1);
}

void SeedNumbers(unsigned seed) {
  if (seed == 0) seed = 1;
  numbers.words[0] = static_cast<std::int32_t>(seed);
  // The seed as a 32-bit word (a seed from 2^31 up is negative here), worked on in glibc's 64-bit
  // long: a long is 32 bits in the browser and on Windows, so the widths are spelt out.
  std::int32_t word = static_cast<std::int32_t>(seed);
  for (int i = 1; i < kStateWords; ++i) {
    std::int64_t hi = word / 127773;
    std::int64_t lo = word % 127773;
    word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
    if (word < 0) word += 2147483647;
    numbers.words[i] = word;
  }
  numbers.front = kSeparation;
  numbers.rear = 0;
  for (int i = 0; i < 10 * kStateWords; ++i) NextNumber();
}

void SeedOnFirstDraw() {
  if (!seeded) SeedRandom(1);
}

}  // namespace

void SeedRandom(unsigned seed) {
  SeedNumbers(seed);
  upTo.seed(seed);
  seeded = true;
}

int RandomNumber() {
  SeedOnFirstDraw();
  int value = NextNumber();
  if (watcher != nullptr) watcher(kNumberStream, 0, value);
  return value;
}

int RandomUpTo(int n) {
  SeedOnFirstDraw();
  int value = 0;
  if (n > 0) {
    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
    // Only whole multiples of the range are kept, so that every value is as likely as another.
    const std::uint64_t kept = (std::uint64_t{1} << 32) / range * range;
    std::uint64_t draw;
    do {
      draw = static_cast<std::uint32_t>(upTo());
    } while (draw >= kept);
    value = static_cast<int>(draw % range);
  }
  if (watcher != nullptr) watcher(kUpToStream, n, value);
  return value;
}

void WatchRandom(RandomWatcher newWatcher) { watcher = newWatcher; }
