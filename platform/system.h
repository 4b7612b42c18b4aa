// system.h -- window, frame pacing, messages, the calendar clock and the diagnostic log
#pragma once

// Opens Log.txt (emptied), takes the one-copy lock, creates the fixed window
// with the back buffer, opens audio and the default font. Returns 0, or -1 when
// the game cannot start (another copy holds the lock, no video).
int PlatformInit(const char* title, int width, int height);
void PlatformShutdown();  // Called once before the program exits, after PlatformInit succeeded

// Pumps window events. Returns 0, or -1 once the window has been closed (and on
// every later call). While the window is inactive the game stands still and playing
// sounds are paused: the window's backend does not return until it is active again,
// the browser's runs no frame while its page is hidden or unfocused.
int ProcessMessages();

void ClearScreen();  // Called at the top of every frame: fills the back buffer with black
void PresentFrame();  // Shows the back buffer and waits for the next 1/60 s tick

// Calendar time in seconds: the game takes it as the run's one random seed.
long long CalendarTime();

// One line into Log.txt (a line break is added).
void WriteLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
