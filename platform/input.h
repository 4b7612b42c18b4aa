// input.h -- keyboard and mouse state as plain numbers, as of the last ProcessMessages
#pragma once

constexpr int kMouseLeft = 1;  // bit of the left button in GetMouseButtons()

int IsEscapeDown();  // 1 while Escape is held, else 0
int GetMouseButtons();  // bit set of the buttons held now
void GetMousePoint(int* x, int* y);  // client-area pixels, not clamped to the window
