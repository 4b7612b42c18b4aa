// display_list.cpp -- comparing draws, matching two frames' lists of them, and merging the boxes that differ
#include "platform/soft/display_list.h"

#include <cstring>

#include "platform/graphics.h"

namespace {

// Two rectangles are merged when their union is at most this much larger than the two: a
// pixel more to draw is cheaper than a rectangle more to go through.
constexpr long long kMergeSlack = 512;  // pixels

// Draws of a list looked ahead for when two lists fall out of step: a particle born or gone, a
// text shown or hidden.
constexpr int kLookAhead = 8;

}  // namespace

// Two draws that differ mostly differ in their placement, the first bytes compared: a byte
// compare stops there at once, cheaper than hashing every draw of every frame.
bool SameCall(const DrawCommand& a, const DrawCommand& b) {
  return std::memcmp(&a.call, &b.call, sizeof(DrawCall)) == 0;
}

DrawState StateOf(const DrawCall& call) {
  return DrawState{call.mode, call.parameter, call.red, call.green, call.blue};
}

void SetState(const DrawState& state, DrawCall* call) {
  // No blending draws as alpha blending at 255 does.
  call->mode = state.mode == kBlendAdd ? kBlendAdd : kBlendAlpha;
  call->parameter = state.mode == kBlendNone ? 255 : state.parameter;
  call->red = state.red;
  call->green = state.green;
  call->blue = state.blue;
}

void ClearDamage(Damage* damage) { damage->count = 0; }

void AddDamage(Damage* damage, const Rect& rect) {
  if (IsEmpty(rect)) return;
  Rect adding = rect;
  // Merging may bring the grown rectangle close to others: go round until none is.
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = 0; i < damage->count; ++i) {
      Rect& other = damage->rects[i];
      Rect both = Union(other, adding);
      if (Area(both) <= Area(other) + Area(adding) + kMergeSlack) {
        adding = both;
        other = damage->rects[--damage->count];
        merged = true;
        break;
      }
    }
  }
  if (damage->count == Damage::kMaxRects) {
    // Full: into the rectangle it grows least.
    int best = 0;
    long long bestGrowth = -1;
    for (int i = 0; i < damage->count; ++i) {
      long long growth = Area(Union(damage->rects[i], adding)) - Area(damage->rects[i]);
      if (bestGrowth < 0 || growth < bestGrowth) {
        best = i;
        bestGrowth = growth;
      }
    }
    adding = Union(damage->rects[best], adding);
    damage->rects[best] = damage->rects[--damage->count];
    AddDamage(damage, adding);
    return;
  }
  damage->rects[damage->count++] = adding;
}

void DiffDraws(const DrawCommand* before, int beforeCount, const DrawCommand* after,
               int afterCount, Damage* damage) {
  int i = 0;
  int j = 0;
  while (i < beforeCount && j < afterCount) {
    if (SameCall(before[i], after[j])) {
      ++i;
      ++j;
      continue;
    }
    // The nearest place where the lists meet again: draws left out of before, or put into after.
    int skipBefore = -1;
    int skipAfter = -1;
    for (int k = 1; k <= kLookAhead && skipBefore < 0 && skipAfter < 0; ++k) {
      if (i + k < beforeCount && SameCall(before[i + k], after[j])) skipBefore = k;
      if (j + k < afterCount && SameCall(before[i], after[j + k])) skipAfter = k;
    }
    if (skipBefore > 0) {
      for (int m = 0; m < skipBefore; ++m) AddDamage(damage, before[i + m].call.placement.box);
      i += skipBefore;
    } else if (skipAfter > 0) {
      for (int m = 0; m < skipAfter; ++m) AddDamage(damage, after[j + m].call.placement.box);
      j += skipAfter;
    } else {
      // Changed where it stands: a sprite moved, a text changed, a puff faded.
      AddDamage(damage, before[i].call.placement.box);
      AddDamage(damage, after[j].call.placement.box);
      ++i;
      ++j;
    }
  }
  for (; i < beforeCount; ++i) AddDamage(damage, before[i].call.placement.box);
  for (; j < afterCount; ++j) AddDamage(damage, after[j].call.placement.box);
}
