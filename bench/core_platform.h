// core_platform.h -- the drawing benchmark's platform: the real drawing core, every other call a no-op, the input three set numbers
#pragma once

namespace core_platform {

// What GetMouseButtons and GetMousePoint answer until the benchmark changes it.
struct Input {
  int buttons = 0;
  int x = 300;
  int y = 300;
};

extern Input input;
extern long long changedPixels;  // summed over the rectangles FinishFrame handed over

}  // namespace core_platform
