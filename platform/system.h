// system.h -- window, frame pacing, messages, the calendar clock, saving a file and the diagnostic log
#pragma once

// Marks a printf-style function, so that GCC and Clang check its callers' formats against their
// arguments; other compilers check nothing. The format's parameter and the first one it formats,
// counted from 1.
#if defined(__GNUC__) || defined(__clang__)
#define PUNYURA_PRINTF(formatAt, firstAt) __attribute__((format(printf, formatAt, firstAt)))
#else
#define PUNYURA_PRINTF(formatAt, firstAt)
#endif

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
// Called at the end of every frame: shows the back buffer. The window's backend then waits for
// the next 1/60 s tick; in the browser it returns at once, as the page's animation frames pace
// the game.
void PresentFrame();

// Calendar time in seconds: the game takes it as the run's one random seed.
long long CalendarTime();

// Replaces the file at path (from the working folder) with the size bytes of data, whole: a
// reader, or the next start after a crash or a power cut, finds the old contents or the new,
// never a part. One writer of a path at a time. Returns false when it cannot, the old file left
// as it was, with *why (when why is not null) saying why in a few words, good until the next
// call. The browser keeps the file in its storage for the page, for the next visit.
bool SaveFileAtomically(const char* path, const char* data, int size, const char** why);

// One line into Log.txt (a line break is added).
void WriteLog(const char* format, ...) PUNYURA_PRINTF(1, 2);
