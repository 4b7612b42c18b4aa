// text_runs.cpp -- DrawTextString: each (font, string) rasterised once into runs of glyph pixels, then drawn in its colour
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fnv1a.h"
#include "platform/soft/backend_hooks.h"
#include "platform/soft/frame.h"
#include "platform/text.h"

namespace {

// A frame shows a dozen texts at most; the score lines change now and then and push the
// oldest strings out. Looking a string up builds nothing and allocates nothing.
constexpr int kCacheEntries = 128;

struct CachedText {
  bool used = false;
  int font = 0;
  std::string key;  // the string as the game passed it
  // Row after row: the number of runs of glyph pixels, then (start, length) of each; empty: the
  // string draws nothing.
  std::vector<int> runs;
  Runs view;
  unsigned generation = 0;  // counts the strings the entry has held
  std::uint64_t lastUse = 0;
};

CachedText cache[kCacheEntries];
// The entries' hashes side by side, so that a look-up reads a kilobyte, not every entry; an
// entry's hash counts only while it is used.
std::uint64_t hashes[kCacheEntries];
// A frame draws its texts in the order of the frame before: the entry after the last one found
// is tried first.
int lastFound = 0;
std::uint64_t useCounter = 0;
std::string shown;  // the string handed to the rasteriser, kept for its memory

bool Holds(const CachedText& entry, int font, const char* text, size_t length) {
  return entry.used && entry.font == font && entry.key.size() == length &&
         std::memcmp(entry.key.data(), text, length) == 0;
}

CachedText* Find(int font, std::uint64_t hash, const char* text, size_t length) {
  int next = (lastFound + 1) % kCacheEntries;
  if (hashes[next] == hash && Holds(cache[next], font, text, length)) {
    lastFound = next;
    return &cache[next];
  }
  for (int i = 0; i < kCacheEntries; ++i) {
    if (hashes[i] == hash && Holds(cache[i], font, text, length)) {
      lastFound = i;
      return &cache[i];
    }
  }
  return nullptr;
}

CachedText* LeastRecentlyUsed() {
  CachedText* oldest = &cache[0];
  for (CachedText& entry : cache) {
    if (!entry.used) return &entry;
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }
  return oldest;
}

CachedText* Rasterise(int font, std::uint64_t hash, const char* text, size_t length) {
  CachedText* entry = LeastRecentlyUsed();
  if (entry->used) FinishDrawsSoFar();  // a draw of this frame may still read its runs
  entry->used = true;
  entry->font = font;
  hashes[entry - cache] = hash;
  lastFound = static_cast<int>(entry - cache);
  entry->key.assign(text, length);
  entry->generation += 1;
  // A line feed is no line break, and no control character has a glyph: each shows as a space.
  shown = entry->key;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  int rows = 0;
  entry->runs.clear();  // keeps its memory for the string that takes the entry
  if (!RasteriseText(font, shown.c_str(), &entry->runs, &rows) || rows <= 0) {
    entry->runs.clear();
    rows = 0;
  }
  entry->view.runs = entry->runs.data();
  entry->view.rows = rows;
  MeasureRuns(&entry->view);
  return entry;
}

}  // namespace

void ClearTextCache() {
  for (CachedText& entry : cache) {
    entry.used = false;
    std::string().swap(entry.key);
    std::vector<int>().swap(entry.runs);
    entry.view = Runs();
  }
  std::string().swap(shown);
}

int DrawTextString(int x, int y, const char* text, int colour, int font) {
  if (text == nullptr || !HasBackBuffer() || !HasFont(font)) return -1;
  if (text[0] == '\0') return 0;
  size_t length = std::strlen(text);
  std::uint64_t hash = Fnv1a(kFnv1aStart, text, length);
  CachedText* entry = Find(font, hash, text, length);
  if (entry == nullptr) entry = Rasterise(font, hash, text, length);
  entry->lastUse = ++useCounter;
  if (entry->view.rows == 0) return 0;
  SubmitRuns(entry->view, x, y, colour & 0xFFFFFF, static_cast<int>(entry - cache),
             entry->generation);
  return 0;
}
