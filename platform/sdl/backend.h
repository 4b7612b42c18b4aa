// backend.h -- what the files of the SDL backend share among themselves; the game never sees it
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

// log.cpp: Log.txt in the working directory.
bool OpenLog();   // Called first by PlatformInit; false leaves the lines going to stderr
void EmptyLog();  // Called once the one-copy lock is ours: the run starts a fresh log
void CloseLog();  // Called last by PlatformShutdown; later lines go to stderr

// lock.cpp: the one-copy lock, an flock held for the life of the process.
enum class LockResult { kAcquired, kHeldByOther, kUnavailable };
LockResult AcquireLock();  // Writes nothing to the log: the caller words the outcome
const char* LockPath();    // the lock file tried last
const char* LockError();   // why the lock is unavailable (strerror text)
void ReleaseLock();        // Called by PlatformShutdown, and by PlatformInit when it fails

// window.cpp: the window and its renderer.
bool CreateWindowAndRenderer(const char* title, int width, int height);  // logs its failure
void DestroyWindowAndRenderer();
SDL_Window* MainWindow();      // nullptr before PlatformInit and after PlatformShutdown
SDL_Renderer* MainRenderer();  // likewise

// pacing.cpp: the 60 Hz clock and the frame statistics.
long long MonotonicNs();
void MarkStartOfInit();  // Called at the very top of PlatformInit
void PausePacing();      // Called when the window turns inactive
void ResumePacing();     // Called when it is active again: no catch-up burst after a pause
void MarkEndOfRun();        // Called at the top of PlatformShutdown
void LogFrameStatistics();  // Called by PlatformShutdown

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

// blend.cpp: the global blend mode and drawing colour, as the draws of this frame read them.
struct DrawState {
  int mode;       // kBlendNone, kBlendAlpha or kBlendAdd
  int parameter;  // 0..255
  int red;        // the drawing colour, each 0..255
  int green;
  int blue;
};
const DrawState& CurrentDrawState();
void ResetDrawState();  // Called by PlatformInit

// compositor.cpp: the back buffer is our own 32-bit pixels (0xFFRRGGBB), drawn by our own loops
// and handed to the renderer whole once a frame.
bool CreateBackBuffer(int width, int height);  // Called after the renderer is made; logs its failure
void DestroyBackBuffer();                      // Called before the renderer goes
void ClearBackBuffer();                        // ClearScreen
void ShowBackBuffer();  // PresentFrame, before SDL_RenderPresent: copies it to the renderer
// A picture with straight (not premultiplied) alpha, row after row without padding.
struct Pixels {
  const Uint32* argb = nullptr;
  const Uint32* premultiplied = nullptr;  // the same with each colour times alpha / 255
  // For each row, the first column and the end of the columns that are not wholly transparent
  // (equal for a clear row): no draw changes a pixel under a transparent one.
  const int* rowExtents = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;  // every alpha 255
  int identity = -1;    // the image handle: the same picture as long as it stays loaded
};
// Each draws with the current draw state. Top-left corner at (x, y), unscaled:
void CompositeImage(const Pixels& image, int x, int y);
// Image point p lands on (x, y) + R(angle) * diag(scaleX, scaleY) * (p - pivot).
void CompositeImageMapped(const Pixels& image, int x, int y, int pivotX, int pivotY,
                          double scaleX, double scaleY, double angle);
// A text's glyphs, solid, in colour rgb (0xRRGGBB) times the drawing colour, the top-left of its
// first row at (x, y). runs: for each of the rows, the number of runs of glyph pixels, then the
// start and length of each.
void CompositeRuns(const int* runs, int rows, int x, int y, int rgb);

// images.cpp
void ReleaseAllImages();  // Called by PlatformShutdown before the renderer goes

// fonts.cpp: the faces found through fontconfig and the open fonts.
void OpenFonts();    // Called by PlatformInit; logs the face chosen or that there is none
void CloseFonts();   // Called by PlatformShutdown
TTF_Font* FontForHandle(int font);  // -1 is the default font; nullptr when there is none

// text.cpp
void ClearTextCache();  // Called by PlatformShutdown before the fonts and the renderer go

// sound.cpp
void OpenSound();    // Called by PlatformInit; with no device every sound call is a no-op
void CloseSound();   // Called by PlatformShutdown
void PauseSounds();  // Called when the window turns inactive
void ResumeSounds();

// test_hooks.cpp: PUNYURA_TEST_SEED, PUNYURA_TEST_INPUT and PUNYURA_TEST_HOLD; unset, every
// answer is "not set".
void ReadTestHooks();  // Called by PlatformInit
bool HookedSeed(long long* seed);
// The scripted input of the current frame (frames counted from 0 by ClearScreen), when given.
bool HookedInput(int* buttons, int* x, int* y, bool* escape);
void CountFrameBegun();  // Called by ClearScreen
bool HoldReached();      // the frame to hold has been presented
