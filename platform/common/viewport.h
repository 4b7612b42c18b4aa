// viewport.h -- where the 640 x 480 playfield sits in a window of any size, and the pointer mapped back onto it
#pragma once

// The playfield's rectangle in the window's own pixels.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest rectangle of the playfield's shape that fits a window of outputWidth x
// outputHeight pixels, centred, the rest left to black bars. Empty for an empty window.
Viewport FitPlayfield(int outputWidth, int outputHeight, int playfieldWidth, int playfieldHeight);

// Whether the viewport shows each playfield pixel as a whole square of window pixels, so that it
// may be drawn sharp; otherwise the picture is filtered.
bool WholeScale(const Viewport& viewport, int playfieldWidth, int playfieldHeight);

// A window pixel as a playfield pixel. Over a bar the pointer counts as the nearest edge of the
// playfield; outside the window the mapping runs on, as the pointer does.
void WindowToPlayfield(const Viewport& viewport, int outputWidth, int outputHeight,
                       int playfieldWidth, int playfieldHeight, int windowX, int windowY,
                       int* playfieldX, int* playfieldY);
