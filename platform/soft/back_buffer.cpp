// back_buffer.cpp -- the back buffer: ClearScreen, each draw onto it, and the finished frame for the backend
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/soft/core.h"
#include "platform/soft/draw_state.h"
#include "platform/soft/frame.h"
#include "platform/soft/read_back.h"
#include "platform/system.h"

namespace {

std::vector<std::uint32_t> pixels;
Surface surface;
Scratch scratch;
StretchCache stretches;
bool clearPending = false;  // ClearScreen was called and no draw has needed the black yet
Rect wholeFrame;            // what FinishFrame reports as changed

void Clear() {
  clearPending = false;
  for (int row = 0; row < surface.height; ++row) {
    std::uint32_t* d = surface.pixels + static_cast<size_t>(row) * surface.pitch;
    std::fill_n(d, surface.width, 0xFF000000u);  // opaque black: no window of ours is see-through
  }
}

}  // namespace

bool CreateBackBuffer(int width, int height) {
  DestroyBackBuffer();
  if (width <= 0 || height <= 0) return false;
  try {
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    SizeScratch(&scratch, width);
  } catch (const std::bad_alloc&) {
    WriteLog("cannot make the %d x %d back buffer: out of memory", width, height);
    std::vector<std::uint32_t>().swap(pixels);
    return false;
  }
  surface = {pixels.data(), width, height, width};
  wholeFrame = WholeSurface(surface);
  clearPending = false;
  ResetDrawState();
  return true;
}

void DestroyBackBuffer() {
  ClearTextCache();
  ReleaseAllImages();
  ClearStretches(&stretches);
  std::vector<std::uint32_t>().swap(pixels);
  std::vector<std::uint32_t>().swap(scratch.row);
  std::vector<int>().swap(scratch.columns);
  surface = Surface();
  clearPending = false;
}

bool HasBackBuffer() { return surface.pixels != nullptr; }

Rect BackBufferRect() { return WholeSurface(surface); }

void ClearScreen() {
  if (!HasBackBuffer()) return;
  // Done by the first draw of the frame, unless that is an opaque picture over the whole
  // screen (the title, the background), which leaves nothing of the black to see.
  clearPending = true;
  NextStretchFrame(&stretches);
}

void SubmitPicture(const Picture& image, const Placement& placement) {
  const DrawState& state = CurrentDrawState();
  if (!HasBackBuffer() || placement.kind == PlacementKind::kNothing || !DrawsAnything(state)) {
    return;
  }
  if (clearPending) {
    if (CoversItsBox(image, placement, state) && Contains(placement.box, WholeSurface(surface))) {
      clearPending = false;
    } else {
      Clear();
    }
  }
  DrawPicture(surface, WholeSurface(surface), image, placement, state, &scratch, &stretches);
}

void SubmitRuns(const Runs& runs, int x, int y, int rgb, int /*text*/, unsigned /*generation*/) {
  if (!HasBackBuffer()) return;
  if (clearPending) Clear();
  DrawRuns(surface, WholeSurface(surface), runs, x, y, rgb, CurrentDrawState());
}

void FinishDrawsSoFar() {}

const Surface* FinishFrame(const Rect** changed, int* changedCount) {
  *changed = nullptr;
  *changedCount = 0;
  if (!HasBackBuffer()) return nullptr;
  if (clearPending) Clear();  // a frame with nothing drawn shows black
  *changed = &wholeFrame;
  *changedCount = 1;
  return &surface;
}

void RedrawWholeFrame() {}

bool ReadBackBuffer(unsigned* argb640x480) {
  if (argb640x480 == nullptr || surface.width != 640 || surface.height != 480) return false;
  if (clearPending) Clear();
  for (int row = 0; row < surface.height; ++row) {
    const std::uint32_t* s = surface.pixels + static_cast<size_t>(row) * surface.pitch;
    for (int i = 0; i < surface.width; ++i) argb640x480[row * surface.width + i] = s[i] | 0xFF000000u;
  }
  return true;
}
