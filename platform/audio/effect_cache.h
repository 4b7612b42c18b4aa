// effect_cache.h -- the effect files a backend has decoded, kept by path: each decoded on its first play only
#pragma once

#include <string>
#include <vector>

constexpr int kMaxCachedEffects = 32;  // files; past them the oldest is given up

struct EffectCache {
  struct Entry {
    std::string path;
    int handle = -1;  // what the backend's load gave, -1 for a file that failed
  };
  std::vector<Entry> entries;  // by slot, in the order they were first played
  int nextToGiveUp = 0;        // the oldest slot, once all are taken
};

// The backend's side: load decodes the file into the given slot (0..kMaxCachedEffects - 1) and
// returns its handle, or -1, having logged why; release frees what a slot held before it is
// reused. Neither is called for a path already in the cache, so a file that failed is logged
// once and not tried again.
using EffectLoader = int (*)(const char* path, int slot);
using EffectReleaser = void (*)(int handle);

// The handle of the effect in the file at path, -1 when it cannot be played.
int CachedEffect(EffectCache* cache, const char* path, EffectLoader load, EffectReleaser release);
// Releases every handle and forgets every file; called when the sound device closes.
void ClearEffectCache(EffectCache* cache, EffectReleaser release);
