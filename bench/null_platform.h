// null_platform.h -- the benchmarks' platform: every call does nothing, the input is three set numbers
#pragma once

namespace null_platform {

// What GetMouseButtons and GetMousePoint answer until a benchmark changes it.
struct Input {
  int buttons = 0;
  int x = 300;
  int y = 300;
};

extern Input input;
// Image and text draws since start: per frame, the copies the SDL backend would have to make.
extern long long drawCalls;

}  // namespace null_platform
