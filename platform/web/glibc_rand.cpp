// glibc_rand.cpp -- the C library's rand() and srand() with glibc's sequence, so a seed places the same targets in the browser as on the desktop
#include <cstdint>
#include <cstdlib>

// glibc's default generator (random_r, TYPE_3): an additive lagged Fibonacci generator over 31
// words, r[i] = r[i - 31] + r[i - 3], whose first 310 outputs are thrown away after seeding, each
// result dropping the lowest bit. The game calls the standard rand(); Emscripten's C library has
// another generator, so this one takes its place at link time.

namespace {

constexpr int kDegree = 31;     // words of state
constexpr int kSeparation = 3;  // between the front and the rear pointer

std::int32_t state[kDegree];
int front = kSeparation;
int rear = 0;
bool seeded = false;

std::int32_t Next() {
  std::uint32_t value = static_cast<std::uint32_t>(state[front]) +
                        static_cast<std::uint32_t>(state[rear]);
  state[front] = static_cast<std::int32_t>(value);
  front = (front + 1) % kDegree;
  rear = (rear + 1) % kDegree;
  return static_cast<std::int32_t>(value >> 1);
}

void Seed(unsigned int seed) {
  if (seed == 0) seed = 1;
  state[0] = static_cast<std::int32_t>(seed);
  // The seed as a 32-bit word (a seed from 2^31 up is negative here), worked on in glibc's 64-bit
  // long: the wasm long is 32 bits, so the widths are spelt out.
  std::int32_t word = static_cast<std::int32_t>(seed);
  for (int i = 1; i < kDegree; ++i) {
    std::int64_t hi = word / 127773;
    std::int64_t lo = word % 127773;
    word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
    if (word < 0) word += 2147483647;
    state[i] = word;
  }
  front = kSeparation;
  rear = 0;
  for (int i = 0; i < 10 * kDegree; ++i) Next();
  seeded = true;
}

}  // namespace

extern "C" {

void srand(unsigned int seed) { Seed(seed); }

int rand(void) {
  if (!seeded) Seed(1);  // as if srand(1) had been called, like any C library
  return Next();
}

}  // extern "C"
