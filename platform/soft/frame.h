// frame.h -- what the core's drawing entry points hand the back buffer: each draw of the frame as it is made
#pragma once

#include "platform/soft/picture.h"
#include "platform/soft/raster.h"
#include "platform/soft/surface.h"

bool HasBackBuffer();
Rect BackBufferRect();  // the whole buffer; empty without one

// A placed picture, drawn with the current draw state.
void SubmitPicture(const Picture& image, const Placement& placement);
// A cached text's runs with their top-left at (x, y) in colour rgb (0xRRGGBB), drawn with the
// current draw state. text and generation name the cached text the runs belong to.
void SubmitRuns(const Runs& runs, int x, int y, int rgb, int text, unsigned generation);

// Called before a picture or cached text that a draw of this frame may still read is freed or
// made over: every draw submitted so far is then finished with.
void FinishDrawsSoFar();

// images.cpp and text_runs.cpp: Called by DestroyBackBuffer.
void ReleaseAllImages();
void ClearTextCache();
