// back_buffer.cpp -- the back buffer: ClearScreen, the frame's draws as a list, and composing only what changed
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "platform/soft/core.h"
#include "platform/soft/display_list.h"
#include "platform/soft/draw_state.h"
#include "platform/soft/frame.h"
#include "platform/soft/read_back.h"
#include "platform/system.h"

// A frame of the game is mostly the frame before: the background, the cannon, the HUD stand
// still while a few sprites move. So the draws of a frame are kept as a list and composed when
// the frame is finished: only the rectangles around the draws that differ from those of the
// frame the buffer shows are composed again, each from black (or from the last opaque picture
// that covers it) through every draw of the frame that reaches into it, cut to the rectangle.
// The pixels are then exactly those of composing the whole frame, and only those rectangles
// need copying to the screen. The list of the frame shown is only compared, never drawn: its
// pictures and texts may be gone, and their identities and generations tell that they differ.

namespace {

// Room in each list, taken when the buffer is made. A frame of the game makes at most 1029
// draws even if every phase drew at once: a full pool of 1000 particles, the title's 2, the
// scene's 14, the HUD's 7 and the result screen's 6. A longer frame is composed the same way:
// its list grows past the room, once, and keeps what it took.
constexpr int kReservedDraws = 2048;

std::vector<std::uint32_t> pixels;
Surface surface;
Scratch scratch;
StretchCache stretches;

// The draws of the last frame the buffer shows, and of the frame being drawn.
std::vector<DrawCommand> previous;
std::vector<DrawCommand> current;
// Until the frame is started the buffer shows previous. Once it is (by FinishFrame, or by
// FinishDrawsSoFar before a picture or text its draws read goes), it holds the first `composed`
// draws of current instead.
bool started = false;
int composed = 0;
bool composeWhole = false;  // the next frame is composed whole whatever it shares
Damage unreported;          // changed since the last FinishFrame
Rect reported[Damage::kMaxRects];

bool Intersects(const Rect& a, const Rect& b) { return !IsEmpty(Intersection(a, b)); }

void Draw(const DrawCommand& command, const Rect& clip) {
  DrawState state = StateOf(command.call);
  if (command.call.kind == kPictureDraw) {
    DrawPicture(surface, clip, *command.picture, command.call.placement, state, &scratch,
                &stretches);
  } else {
    DrawRuns(surface, clip, command.runs, command.call.placement.x, command.call.placement.y,
             command.call.rgb, state);
  }
}

void Fill(const Rect& r, std::uint32_t colour) {
  for (int row = r.y0; row < r.y1; ++row) {
    std::uint32_t* d = surface.pixels + static_cast<size_t>(row) * surface.pitch;
    std::fill(d + r.x0, d + r.x1, colour);
  }
}

// The rectangle composed afresh from the frame's draws.
void Compose(const Rect& r, const DrawCommand* draws, int count) {
  // Nothing drawn before an opaque picture that covers the rectangle shows.
  int first = -1;
  for (int k = count - 1; k >= 0 && first < 0; --k) {
    const DrawCommand& c = draws[k];
    if (c.call.kind == kPictureDraw && Contains(c.call.placement.box, r) &&
        CoversItsBox(*c.picture, c.call.placement, StateOf(c.call))) {
      first = k;
    }
  }
  if (first < 0) {
    Fill(r, 0xFF000000u);  // ClearScreen's opaque black: no window of ours is see-through
    first = 0;
  }
  for (int k = first; k < count; ++k) {
    if (Intersects(draws[k].call.placement.box, r)) Draw(draws[k], r);
  }
}

// Brings the buffer up to every draw of the frame so far.
void ComposePending() {
  if (surface.pixels == nullptr) return;
  int count = static_cast<int>(current.size());
  if (started) {
    // The buffer holds the frame's first draws: the later ones go on top.
    for (int k = composed; k < count; ++k) {
      Draw(current[k], WholeSurface(surface));
      AddDamage(&unreported, current[k].call.placement.box);
    }
    composed = count;
    return;
  }
  Damage damage;
  if (composeWhole) {
    AddDamage(&damage, WholeSurface(surface));
  } else {
    DiffDraws(previous.data(), static_cast<int>(previous.size()), current.data(), count, &damage);
  }
  composeWhole = false;
  for (int i = 0; i < damage.count; ++i) {
    Compose(damage.rects[i], current.data(), count);
    AddDamage(&unreported, damage.rects[i]);
  }
  started = true;
  composed = count;
}

}  // namespace

bool CreateBackBuffer(int width, int height) {
  DestroyBackBuffer();
  if (width <= 0 || height <= 0) return false;
  try {
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    SizeScratch(&scratch, width);
    previous.reserve(kReservedDraws);
    current.reserve(kReservedDraws);
  } catch (const std::bad_alloc&) {
    WriteLog("cannot make the %d x %d back buffer: out of memory", width, height);
    DestroyBackBuffer();
    return false;
  }
  surface = {pixels.data(), width, height, width};
  // Black, as composing no draw at all gives; the backend holds nothing of it yet.
  started = false;
  composed = 0;
  composeWhole = false;
  ClearDamage(&unreported);
  AddDamage(&unreported, WholeSurface(surface));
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
  std::vector<DrawCommand>().swap(previous);
  std::vector<DrawCommand>().swap(current);
  surface = Surface();
  started = false;
  composed = 0;
  ClearDamage(&unreported);
}

bool HasBackBuffer() { return surface.pixels != nullptr; }

Rect BackBufferRect() { return WholeSurface(surface); }

void ClearScreen() {
  if (!HasBackBuffer()) return;
  if (started) {
    // The buffer shows the draws of the frame before that were composed: all of them once it
    // was finished, the first ones of a frame left unfinished after FinishDrawsSoFar.
    std::swap(previous, current);
    previous.resize(static_cast<size_t>(composed));
  }
  // A frame never started left the buffer showing previous, as it was.
  current.clear();
  started = false;
  composed = 0;
  NextStretchFrame(&stretches);
}

void SubmitPicture(const Picture& image, const Placement& placement) {
  const DrawState& state = CurrentDrawState();
  if (!HasBackBuffer() || placement.kind == PlacementKind::kNothing || !DrawsAnything(state)) {
    return;
  }
  DrawCommand command;
  command.call.placement = placement;
  command.call.kind = kPictureDraw;
  command.call.source = image.identity;
  SetState(state, &command.call);
  command.picture = &image;
  current.push_back(command);
}

void SubmitRuns(const Runs& runs, int x, int y, int rgb, int text, unsigned generation) {
  const DrawState& state = CurrentDrawState();
  if (!HasBackBuffer() || !DrawsAnything(state)) return;
  DrawCommand command;
  command.call.placement.box = RunsBox(runs, x, y, WholeSurface(surface));
  if (IsEmpty(command.call.placement.box)) return;
  command.call.placement.x = x;
  command.call.placement.y = y;
  command.call.kind = kTextDraw;
  command.call.source = text;
  command.call.generation = generation;
  command.call.rgb = rgb;
  SetState(state, &command.call);
  command.runs = runs;
  current.push_back(command);
}

void FinishDrawsSoFar() {
  if (static_cast<int>(current.size()) > composed) ComposePending();
}

const Surface* FinishFrame(const Rect** changed, int* changedCount) {
  *changed = reported;
  *changedCount = 0;
  if (!HasBackBuffer()) return nullptr;
  ComposePending();
  std::copy(unreported.rects, unreported.rects + unreported.count, reported);
  *changedCount = unreported.count;
  ClearDamage(&unreported);
  return &surface;
}

void RedrawWholeFrame() {
  if (!HasBackBuffer()) return;
  composeWhole = true;
  AddDamage(&unreported, WholeSurface(surface));
}

bool ReadBackBuffer(unsigned* argb640x480) {
  if (argb640x480 == nullptr || surface.width != 640 || surface.height != 480) return false;
  ComposePending();
  for (int row = 0; row < surface.height; ++row) {
    const std::uint32_t* s = surface.pixels + static_cast<size_t>(row) * surface.pitch;
    for (int i = 0; i < surface.width; ++i) argb640x480[row * surface.width + i] = s[i] | 0xFF000000u;
  }
  return true;
}
