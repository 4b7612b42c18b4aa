// text.cpp -- DrawTextString: each (font, string) rendered once into a white texture, then tinted
#include <cstdint>
#include <cstring>
#include <string>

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
  SDL_Texture* texture = nullptr;  // nullptr: the string draws nothing (blank or unrenderable)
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
  if (entry->texture != nullptr) SDL_DestroyTexture(entry->texture);
  entry->texture = nullptr;
  entry->used = false;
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
  // Solid: one bit per pixel, no anti-aliasing, as the kit's default font type.
  SDL_Surface* surface = TTF_RenderUTF8_Solid(ttf, shown.c_str(), white);
  if (surface == nullptr) {
    // A string without width (only zero-width characters) lands here; it draws nothing.
    if (!renderFailureLogged) {
      WriteLog("cannot render text \"%s\": %s", shown.c_str(), TTF_GetError());
    }
    renderFailureLogged = true;
    return entry;
  }
  entry->texture = SDL_CreateTextureFromSurface(MainRenderer(), surface);
  entry->width = surface->w;
  entry->height = surface->h;
  SDL_FreeSurface(surface);
  if (entry->texture == nullptr && !renderFailureLogged) {
    WriteLog("cannot make a texture of text \"%s\": %s", shown.c_str(), SDL_GetError());
    renderFailureLogged = true;
  }
  return entry;
}

}  // namespace

void ClearTextCache() {
  for (CachedText& entry : cache) {
    Clear(&entry);
    std::string().swap(entry.key);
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
  if (entry->texture == nullptr) return 0;
  ApplyDrawState(entry->texture, colour & 0xFFFFFF, false);
  // The texture's top edge is the top of the character cell (ascent above the baseline).
  SDL_Rect destination = {x, y, entry->width, entry->height};
  return SDL_RenderCopy(MainRenderer(), entry->texture, nullptr, &destination) == 0 ? 0 : -1;
}
