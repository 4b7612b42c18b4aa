// fonts.h -- the fonts every backend draws its texts in, and what a backend tells them: where the face is
#pragma once

// fonts.cpp draws every text with stb_truetype from the one face FontFace names, and gives the
// drawing core its HasFont and RasteriseText and the game its CreateFontToHandle.
void OpenFonts();   // Called by PlatformInit; logs the face it opened or why there is none
void CloseFonts();  // Called by PlatformShutdown: the fonts and the face go, their memory too

// Each backend implements this once. Called by OpenFonts: the path of the face's file, written
// into path (size bytes, the NUL included), and the face's index in it (0 unless the file is a
// collection); false when the machine has no face to draw with.
bool FontFace(char* path, int size, int* index);
