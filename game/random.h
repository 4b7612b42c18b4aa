// random.h -- the game's own random numbers: two streams from the one start-up seed, the same on every platform
#pragma once

constexpr int kRandomMax = 2147483647;  // the largest RandomNumber

// Both streams start from the seed; StartUp calls it once with the seed Log.txt names. Until
// then they draw as if seeded with 1.
void SeedRandom(unsigned seed);

// 0..kRandomMax, in the very sequence glibc's rand() gives after srand(seed): where the targets
// and the block go, the hit bursts' flight and the fog's width.
int RandomNumber();
// 0..n inclusive (0 when n <= 0), every value as likely, from a Mersenne Twister of its own: the
// fog's height and the splashes' flight.
int RandomUpTo(int n);

enum RandomStream {
  kNumberStream,  // RandomNumber
  kUpToStream,    // RandomUpTo
};
// Called with every draw of either stream as it is made, in order; n is RandomUpTo's bound (0
// for RandomNumber). The tests' recording platform watches the draws through it; null watches none.
using RandomWatcher = void (*)(RandomStream stream, int n, int value);
void WatchRandom(RandomWatcher watcher);
