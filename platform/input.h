// input.h -- keyboard and mouse state as plain numbers, as of the last ProcessMessages
#pragma once

constexpr int kMouseLeft = 1;  // bit of the left button in GetMouseButtons()

int IsEscapeDown();  // 1 while Escape is held, else 0
// Bit set of the buttons held now; a press released again before this frame read it still
// reads as held for that one frame, so no click is lost between two frames.
int GetMouseButtons();
void GetMousePoint(int* x, int* y);  // client-area pixels, not clamped to the window
