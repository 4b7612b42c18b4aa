// backend.h -- what the files of the SDL backend share among themselves; the game never sees it
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

// OpenSound, CloseSound, PauseSounds, ResumeSounds and UpdateSounds, and the device calls
// audio.cpp supplies: the shared mixer's.
#include "platform/audio/mixer.h"

// log.cpp: Log.txt in the working directory.
bool OpenLog();   // Called first by PlatformInit; false leaves the lines going to stderr
void EmptyLog();  // Called once the one-copy lock is ours: the run starts a fresh log
void CloseLog();  // Called last by PlatformShutdown; later lines go to stderr

// lock.cpp: the one-copy lock, an flock held for the life of the process.
enum class LockResult { kAcquired, kHeldByOther, kUnavailable };
LockResult AcquireLock();  // Writes nothing to the log: the caller words the outcome
// The holder's note in the lock file: one line, written whole once its window exists.
void WriteLockNote(const char* note);  // Called by the holder; does nothing without the lock
const char* HolderNote();  // after kHeldByOther: the holder's note as read then, maybe empty
const char* LockPath();    // the lock file tried last
const char* LockError();   // why the lock is unavailable (strerror text)
void ReleaseLock();        // Called by PlatformShutdown, and by PlatformInit when it fails

// window.cpp: the window and its renderer.
bool CreateWindowAndRenderer(const char* title, int width, int height);  // logs its failure
void DestroyWindowAndRenderer();
SDL_Window* MainWindow();      // nullptr before PlatformInit and after PlatformShutdown
SDL_Renderer* MainRenderer();  // likewise

// x11_running_copy.cpp: the running copy's window, found again by a copy that is refused.
void NoteWindowInLock();  // Called by the holder once its window is shown
// Called by a refused copy: brings the holder's window to the front, un-minimised, when the
// note names a window of the holder on this copy's display; logs what it did.
void RaiseRunningCopy(const char* note);

// pacing.cpp: the 60 Hz clock and the frame statistics.
long long MonotonicNs();
void MarkStartOfInit();  // Called at the very top of PlatformInit
void PausePacing();      // Called when the window turns inactive
void ResumePacing();     // Called when it is active again: no catch-up burst after a pause
// The last presented frame once more, no game frame run and none counted; called while the
// game stands still and the window has been exposed. Nothing before the first frame.
void ShowLastFrameAgain();
void MarkEndOfRun();        // Called at the top of PlatformShutdown
void LogFrameStatistics();  // Called by PlatformShutdown

// frame_parts.cpp: each part of a frame timed; its mean and median over the last frames logged.
enum FramePart {
  kUpdateAndDraws,  // from the end of the event pump to PresentFrame: the game's own frame
  kComposing,       // ShowBackBuffer: the changed parts of the frame composed and handed over
  kPresenting,      // SDL_RenderPresent
  kEvents,          // the event pump, the waits of an inactive window left out; ends a frame
  kFrameParts
};
void ResetFrameParts();  // Called by PlatformInit
void StartFramePart(FramePart part);
void EndFramePart(FramePart part);  // a part never started is not timed
void LogFrameParts();    // Called by PlatformShutdown

// events.cpp / input.cpp: the pump hands every non-window event to the input state.
void ResetInput();         // Called by PlatformInit
void BeginInputPump();     // Called before each pump: ends the latch of the previous one
void HandleInputEvent(const SDL_Event& event);
void ResyncMouseButtons();  // Called after an inactive spell, when releases may have been missed
void ResetWindowState();    // Called by PlatformInit: active, not closed

// x11_pointer.cpp: the X server's own view of the pointer, relative to the window.
// False when the window is not an X11 one (or the pointer is on another screen).
bool QueryX11Pointer(int* x, int* y, Uint32* sdlButtons);
void ForgetX11Window();  // Called before the window goes

// screen.cpp: the texture the drawing core's back buffer (platform/soft) is shown through.
bool CreateScreen(int width, int height);  // Called after the renderer is made; logs its failure
void DestroyScreen();                      // Called before the renderer goes
void ShowBackBuffer();  // PresentFrame, before SDL_RenderPresent: copies the frame to the renderer

// fonts.cpp: the faces found through fontconfig and the open fonts.
void OpenFonts();    // Called by PlatformInit; logs the face chosen or that there is none
void CloseFonts();   // Called by PlatformShutdown
TTF_Font* FontForHandle(int font);  // -1 is the default font; nullptr when there is none

// test_hooks.cpp: PUNYURA_TEST_SEED, PUNYURA_TEST_INPUT and PUNYURA_TEST_HOLD; unset, every
// answer is "not set".
void ReadTestHooks();  // Called by PlatformInit
bool HookedSeed(long long* seed);
// The scripted input of the frame under way (the first is frame 0), when given.
bool HookedInput(int* buttons, int* x, int* y, bool* escape);
void CountFramePresented();  // Called by PresentFrame
bool HoldReached();      // the frame to hold has been presented
