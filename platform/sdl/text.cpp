// text.cpp -- DrawTextString: each (font, string) rendered once into runs of glyph pixels, then drawn in its colour
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "platform/system.h"
#include "platform/text.h"

namespace {

// A frame shows a dozen texts at most; the score lines change now and then and push the
// oldest strings out. Looking a string up builds nothing and allocates nothing.
constexpr int kCacheEntries = 128;

struct CachedText {
  bool used = false;
  int font = 0;
  std::uint64_t hash = 0;
  std::string key;  // the string as the game passed it
  // Row after row: the number of runs of glyph pixels, then (start, length) of each; empty: the
  // string draws nothing.
  std::vector<int> runs;
  int width = 0;
  int height = 0;
  std::uint64_t lastUse = 0;
};

CachedText cache[kCacheEntries];
std::uint64_t useCounter = 0;
bool renderFailureLogged = false;

// FNV-1a over the bytes; also measures the string.
std::uint64_t Hash(const char* text, size_t* length) {
  std::uint64_t hash = 14695981039346656037ull;
  const char* p = text;
  for (; *p != '\0'; ++p) {
    hash ^= static_cast<unsigned char>(*p);
    hash *= 1099511628211ull;
  }
  *length = static_cast<size_t>(p - text);
  return hash;
}

CachedText* Find(int font, std::uint64_t hash, const char* text, size_t length) {
  for (CachedText& entry : cache) {
    if (entry.used && entry.hash == hash && entry.font == font && entry.key.size() == length &&
        std::memcmp(entry.key.data(), text, length) == 0) {
      return &entry;
    }
  }
  return nullptr;
}

void Clear(CachedText* entry) {
  entry->runs.clear();  // keeps its memory for the string that takes the entry
  entry->used = false;
}

// Appends one row's runs of pixels for which covered(x) holds.
template <typename Covered>
void AppendRow(int width, Covered covered, std::vector<int>* runs) {
  size_t countAt = runs->size();
  runs->push_back(0);
  for (int x = 0; x < width;) {
    if (!covered(x)) {
      ++x;
      continue;
    }
    int start = x;
    while (x < width && covered(x)) ++x;
    runs->push_back(start);
    runs->push_back(x - start);
    ++(*runs)[countAt];
  }
}

// The glyph pixels of a rendered text. Solid rendering gives 8 bits a pixel, the background
// being the colour key (index 0); anything else is converted and read by its alpha.
bool ReadRuns(SDL_Surface* surface, std::vector<int>* runs) {
  runs->clear();
  if (surface->format->BytesPerPixel == 1) {
    Uint32 key = 0;
    bool keyed = SDL_GetColorKey(surface, &key) == 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      AppendRow(surface->w, [row, keyed, key](int x) { return keyed ? row[x] != key : row[x] != 0; },
                runs);
    }
    SDL_UnlockSurface(surface);
    return true;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (converted == nullptr) return false;
  SDL_LockSurface(converted);
  for (int y = 0; y < converted->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) +
                                                        y * converted->pitch);
    AppendRow(converted->w, [row](int x) { return row[x] >> 24 >= 128; }, runs);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

CachedText* LeastRecentlyUsed() {
  CachedText* oldest = &cache[0];
  for (CachedText& entry : cache) {
    if (!entry.used) return &entry;
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }
  return oldest;
}

CachedText* Render(TTF_Font* ttf, int font, std::uint64_t hash, const char* text, size_t length) {
  CachedText* entry = LeastRecentlyUsed();
  Clear(entry);
  entry->used = true;
  entry->font = font;
  entry->hash = hash;
  entry->key.assign(text, length);
  // A line feed is no line break, and no control character has a glyph: each shows as a space.
  std::string shown = entry->key;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  SDL_Color white = {255, 255, 255, 255};
  // Solid: one bit per pixel, no anti-aliasing: the game's texts are plain, not smoothed.
  SDL_Surface* surface = TTF_RenderUTF8_Solid(ttf, shown.c_str(), white);
  if (surface == nullptr) {
    // A string without width (only zero-width characters) lands here; it draws nothing.
    if (!renderFailureLogged) {
      WriteLog("cannot render text \"%s\": %s", shown.c_str(), TTF_GetError());
    }
    renderFailureLogged = true;
    return entry;
  }
  bool read = ReadRuns(surface, &entry->runs);
  entry->width = surface->w;
  entry->height = surface->h;
  SDL_FreeSurface(surface);
  if (!read) {
    entry->runs.clear();
    if (!renderFailureLogged) {
      WriteLog("cannot read the pixels of text \"%s\": %s", shown.c_str(), SDL_GetError());
    }
    renderFailureLogged = true;
  }
  return entry;
}

}  // namespace

void ClearTextCache() {
  for (CachedText& entry : cache) {
    Clear(&entry);
    std::string().swap(entry.key);
    std::vector<int>().swap(entry.runs);
  }
}

int DrawTextString(int x, int y, const char* text, int colour, int font) {
  if (text == nullptr || MainRenderer() == nullptr) return -1;
  TTF_Font* ttf = FontForHandle(font);
  if (ttf == nullptr) return -1;
  if (text[0] == '\0') return 0;
  size_t length = 0;
  std::uint64_t hash = Hash(text, &length);
  CachedText* entry = Find(font, hash, text, length);
  if (entry == nullptr) entry = Render(ttf, font, hash, text, length);
  entry->lastUse = ++useCounter;
  if (entry->runs.empty()) return 0;
  // The top row is the top of the character cell (ascent above the baseline).
  CompositeRuns(entry->runs.data(), entry->height, x, y, colour & 0xFFFFFF);
  return 0;
}
