// x11_manager.h -- what the X11 files of the SDL backend read of windows and ask of the window manager
#pragma once

#include <X11/Xlib.h>

// A WINDOW or CARDINAL property's first value; false when the window has none.
bool ReadLongProperty(Display* display, Window window, const char* name, Atom type,
                      unsigned long* value);

// The game's window as X11 knows it; false when there is none or it is not an X11 window.
bool MainX11Window(Display** display, Window* window);

// An EWMH request about `window` (message an atom's name, as "_NET_WM_STATE", with its four
// values) sent to the window manager through `root`.
void AskWindowManager(Display* display, Window root, Window window, const char* message, long a, long b,
                      long c, long d);

// A window manager that follows the EWMH runs on the screen of `root` and lists `hint` (an
// atom's name, as "_NET_ACTIVE_WINDOW") among what it supports.
bool ManagerSupports(Display* display, Window root, const char* hint);
