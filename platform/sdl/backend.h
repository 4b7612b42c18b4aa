// backend.h -- what the files of the SDL backend share among themselves; the game never sees it
#pragma once

#include <SDL.h>

#include "platform/soft/surface.h"

// OpenSound, CloseSound, PauseSounds, ResumeSounds and UpdateSounds, and the device calls
// audio.cpp supplies: the shared mixer's.
#include "platform/audio/mixer.h"

// window.cpp: the window and its renderer.
SDL_Window* MainWindow();      // nullptr before VideoOpen and after VideoClose
SDL_Renderer* MainRenderer();  // likewise
// The renderer the game's frames go through on a window of its own: SDL's software one on a
// machine without a GPU (or with only a software OpenGL), an accelerated one otherwise. Logs the
// one made, or why there is none (nullptr). bench/baseline's plain SDL floors take it too.
SDL_Renderer* CreateFrameRenderer(SDL_Window* target);
// Called on F11 and Alt+Enter: the window covers the whole screen at the desktop's own
// resolution, or goes back to the window it was.
void ToggleFullscreen();

// x11_fullscreen.cpp: ToggleFullscreen on X11, asked of the window manager or, with none,
// done by the game itself. False when the window is not an X11 one.
bool ToggleX11Fullscreen();

// x11_running_copy.cpp: the running copy's window, found again by a copy that is refused.
void NoteWindowInLock();  // Called by the holder once its window is shown

// x11_pointer.cpp: the X server's own view of the pointer, relative to the window.
// False when the window is not an X11 one (or the pointer is on another screen).
bool QueryX11Pointer(int* x, int* y, Uint32* sdlButtons);
void ForgetX11Window();  // Called before the window goes

// screen.cpp: the texture the drawing core's back buffer (platform/soft) is shown through.
bool CreateScreen(int width, int height);  // Called after the renderer is made; logs its failure
void DestroyScreen();                      // Called before the renderer goes
// The format in which a frame of 0xFFRRGGBB pixels is shown most cheaply through the renderer
// on that window: ARGB8888, or RGB888 where the software renderer can copy it row by row.
Uint32 FrameTextureFormat(SDL_Renderer* renderer, SDL_Window* target);
// VideoShow up to the present: the frame's changed parts into the texture, scaled to the
// playfield's place in the window (all of it, bars included, when the window's size changed).
void CopyFrameToRenderer(const Surface& frame, const Rect* changed, int changedCount);
// Called when the window's size changed: the last frame shown at once at the new size, whether
// the game runs, stands still or holds its frame.
void ShowAtNewSize();
// Called when the renderer lost its textures' pixels: the next frame is painted whole.
void ScreenLost();
// A position in SDL's window coordinates as the playfield pixel under it; over a bar the
// nearest edge (platform/common/viewport.h).
void WindowPointToPlayfield(int x, int y, int* playfieldX, int* playfieldY);

