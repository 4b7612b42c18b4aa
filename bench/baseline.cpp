// baseline.cpp -- the floor the game is measured against: one full-screen picture at 60 fps, nothing else
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

// The same platform layer, the same pacing and the same frame order as the game's loop: what
// is left between the two is the game's own work.
int main() {
  if (PlatformInit("ぷにゅら砲 baseline", 640, 480) == -1) return 1;
  int background = LoadImage("picture/haikei.png");
  if (background == kNoImage) {
    // Without its picture this is no floor at all: measuring it would flatter the game.
    PlatformShutdown();
    return 1;
  }
  for (;;) {
    ClearScreen();
    if (IsEscapeDown()) break;
    DrawImage(0, 0, background);
    PresentFrame();
    if (ProcessMessages() == -1) break;
  }
  PlatformShutdown();
  return 0;
}
