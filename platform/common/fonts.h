// fonts.h -- the fonts every backend draws its texts in, and what a backend tells them: where the face is
#pragma once

// fonts.cpp draws every text with stb_truetype from the one face the backend's FontFace
// (platform/backend.h) names, and gives the
// drawing core its HasFont and RasteriseText and the game its CreateFontToHandle.
void OpenFonts();   // Called by PlatformInit; logs the face it opened or why there is none
void CloseFonts();  // Called by PlatformShutdown: the fonts and the face go, their memory too

