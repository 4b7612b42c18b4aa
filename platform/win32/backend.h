// backend.h -- what the files of the Win32 backend share among themselves; the game never sees it
#pragma once

#include <windows.h>

#include <string>

// OpenSound, CloseSound, PauseSounds, ResumeSounds and UpdateSounds, and the device calls
// audio.cpp supplies: the shared mixer's.
#include "platform/audio/mixer.h"

inline constexpr wchar_t kWindowClass[] = L"punyura";  // a refused copy finds the running one's window by it

// folders.cpp: paths in UTF-16 for Windows, and where the game's files are.
std::wstring Widen(const char* utf8);
std::string Narrow(const wchar_t* wide);
// Called first by wWinMain: the working folder becomes the player's (beside the program when it
// was unzipped, %LOCALAPPDATA%\punyura when it was installed); the pictures and sounds are read
// from the program's folder (OpenGameFile).
void EnterGameFolder();
const char* GameFolderNote();  // where the game plays and reads, for the log

// window.cpp: the window, nullptr before VideoOpen and after VideoClose.
HWND MainWindow();
void ToggleFullScreen();  // F11 and Alt+Enter: the whole monitor, and back to the window it was
bool FullScreen();

// events.cpp: the window's messages handed to platform/common/events.h.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// screen.cpp: the frame shown in the window's client area, scaled to fit.
bool CreateScreen(HWND window, int width, int height);  // Called by VideoOpen; logs its failure
void DestroyScreen();
void NoteClientSize(int width, int height);  // Called on WM_SIZE: the playfield fitted anew
// A window pixel as a playfield pixel (platform/common/viewport.h).
void ClientToPlayfield(int x, int y, int* playfieldX, int* playfieldY);
void PaintWholeFrame(HDC dc);  // the last frame and the bars round it; Called on WM_PAINT

// clock.cpp: the system timer at 1 ms while the window is open.
void BeginFinePacing();  // Called by VideoOpen
void EndFinePacing();    // Called by VideoClose
