// backend.h -- what a backend supplies: the few things only its platform can do
#pragma once

#include <cstdio>

#include "platform/soft/surface.h"

// A backend (platform/sdl, platform/web, platform/null, ...) implements the functions below and
// its program's entry point, which runs the game (game/game_main.h or a loop of its own over
// RunFrame). Everything the game calls is written once over them: platform/common does the
// start-up and shut-down, the frame's pacing and statistics, the input latch, the pause while
// inactive, the test hooks, the log's lines, fonts and pictures; platform/audio mixes the sound
// for a backend that opens an audio device. All are called on the game's thread.
//
// Events come in through platform/common/events.h, which the backend calls as it reads them.

// ---- the diagnostic log (Log.txt on the desktop) ----
bool LogOpen();   // Called first by PlatformInit: open for adding lines, not emptied; false is logged
void LogEmpty();  // Called once the one-copy lock is ours: this run's log starts empty
// One whole line, its line break included, written through before this returns; before LogOpen,
// after LogClose or when the log cannot be opened the backend puts it where it can (stderr).
void LogLine(const char* line, int length);
void LogClose();  // Called last by PlatformShutdown

// ---- one copy at a time ----
enum class LockResult { kTaken, kHeldByOther, kUnavailable };
// Takes the lock for the life of the process: *where names it for the log, *why says why it is
// unavailable. Logs nothing: the caller words the outcome.
LockResult LockTake(const char** where, const char** why);
void LockRelease();       // Called by PlatformShutdown, and by PlatformInit when the start fails
// Called by a refused copy: brings the running copy's window to the front, un-minimised, and logs
// what it did. False when it could not.
bool RaiseRunningCopy();

// ---- the window and the frame it shows ----
// Opens the window titled `title` for a width x height playfield and makes the drawing core's
// back buffer (platform/soft/core.h). False, with *why a few words for the player, when it cannot.
bool VideoOpen(const char* title, int width, int height, const char** why);
// Shows the frame the core finished; outside `changed` it is the frame shown before.
void VideoShow(const Surface& frame, const Rect* changed, int changedCount);
void VideoShowAgain();  // Called while the game stands still and the window was exposed: the last frame once more
void VideoClose();      // Called by PlatformShutdown: the back buffer and the window go

// ---- events ----
void EventsPump();  // Called once a frame: every event that waits, handed to platform/common/events.h
bool EventsWait();  // Waits for at least one event and hands it over; false when this platform cannot wait

// ---- the clock ----
long long ClockNs();  // a monotonic clock, in nanoseconds
// Called after each frame is shown, with the deadline of the next one; a platform that paces
// its frames itself (the browser's animation frames) returns at once.
void ClockSleepUntil(long long deadlineNs);

// ---- where things are ----
// Opens one of the game's own read-only files for reading in binary: a picture, a sound, the face
// FontFace named. A relative path is from the folder the game's files were installed in, which a
// platform may keep apart from the working folder; nullptr, errno set, when it cannot be opened.
std::FILE* OpenGameFile(const char* path);
// The font face texts are drawn with: the file's path (size bytes at most) and the face's index
// in it. False when the machine has none.
bool FontFace(char* path, int size, int* index);
// A test hook's value ("seed", "input" or "hold") into value, cut to size bytes with its NUL.
// Returns the value's whole length, or -1 when it is not set: size or more means it was cut.
int TestSetting(const char* name, char* value, int size);
