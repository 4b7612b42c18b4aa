// events.h -- what a backend hands over as it reads its events: the plain input state and the window's state
#pragma once

#include "platform/input.h"

// Called from EventsPump and EventsWait, or, where the platform delivers its events of its own
// accord (the browser), as they come. Positions are playfield pixels: the backend maps its
// window's own to them.

constexpr int kMouseRight = 2;   // bits of GetMouseButtons beside kMouseLeft
constexpr int kMouseMiddle = 4;

void OnPointer(int x, int y);       // where the pointer is now
void OnButton(int bit, bool down);  // a press is latched: seen for one frame even if released at once
void OnButtonsHeld(int bits);       // the platform's own view of the held buttons, after releases it may have missed
void OnEscape(bool down);
// Whether the game may run: a window with the focus, shown and not minimised. While it may not,
// the game stands still, its sounds paused and its clock stopped.
void OnActive(bool active);
void OnExposed();  // the window lost some of what it showed
void OnClosed();   // the close button, or the platform's own quit

// For a backend that runs the frames itself (the browser): while the game stands still, or once
// the test hook's frame is held, it runs none.
bool GameStandsStill();

// TestSetting as a desktop answers it: from the environment variable PUNYURA_TEST_<NAME>.
int EnvironmentTestSetting(const char* name, char* value, int size);
