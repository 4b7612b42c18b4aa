// null.h -- what a program on the null backend (a benchmark, a test) sets and reads instead of a window
#pragma once

// The player's hand, as the next frame reads it: nothing held and the pointer at (300, 300) from
// start-up until set.
void NullSetInput(int buttons, int x, int y);
// Pixels of the frames shown so far that the drawing core said had changed: per frame, what a
// window's backend would copy to the screen.
long long NullChangedPixels();
