// core.h -- what a backend calls on the drawing core: making the back buffer, finishing each frame to show it
#pragma once

#include <cstdint>

#include "platform/soft/surface.h"

// The core implements the drawing of platform/graphics.h and platform/text.h (DrawTextString
// behind the text front ends) and ClearScreen of platform/system.h, into a back buffer of its
// own; a backend decodes pictures and rasterises texts for it (backend_hooks.h) and shows what
// FinishFrame hands it.

// Called by PlatformInit once the window is up: the back buffer of width x height opaque
// pixels, black. Resets the blend mode and the drawing colour. False (logged) when there is
// no memory for it; every draw then draws nothing.
bool CreateBackBuffer(int width, int height);
// Called by PlatformShutdown: releases every picture, cached text and kept stretch, and the
// buffer itself.
void DestroyBackBuffer();

// Called by PresentFrame: finishes the frame drawn since ClearScreen and returns the buffer
// holding it (nullptr without one). *changed points at *changedCount rectangles, valid until
// the next call, outside which the frame is the same as the one the call before returned: a
// backend that still holds that one need copy only these.
const Surface* FinishFrame(const Rect** changed, int* changedCount);

// Called when the backend has lost what it showed (a new texture, a reset device): the next
// frame is composed whole, and FinishFrame hands all of it over as changed.
void RedrawWholeFrame();
