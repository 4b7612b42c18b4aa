// effect_cache.cpp -- the effect files a backend has decoded, kept by path: each decoded on its first play only
#include "platform/audio/effect_cache.h"

// A linear search by path; a failed file matches as well and gives back its -1 without another
// load.
int CachedEffect(EffectCache* cache, const char* path, EffectLoader load, EffectReleaser release) {
  for (const EffectCache::Entry& entry : cache->entries) {
    if (entry.path == path) return entry.handle;
  }
  int slot = static_cast<int>(cache->entries.size());
  if (slot < kMaxCachedEffects) {
    cache->entries.push_back({path, -1});
  } else {
    slot = cache->nextToGiveUp;
    // Slots are given up in turn, 31 being followed by 0.
    cache->nextToGiveUp = (slot + 1) % kMaxCachedEffects;
    EffectCache::Entry& oldest = cache->entries[slot];
    // Must come before the load below, which fills the same slot.
    if (oldest.handle >= 0) release(oldest.handle);
    oldest = {path, -1};
  }
  cache->entries[slot].handle = load(path, slot);
  return cache->entries[slot].handle;
}

void ClearEffectCache(EffectCache* cache, EffectReleaser release) {
  for (const EffectCache::Entry& entry : cache->entries) {
    if (entry.handle >= 0) release(entry.handle);
  }
  // Swapping with an empty vector frees the storage too, which clear() need not do.
  std::vector<EffectCache::Entry>().swap(cache->entries);
  cache->nextToGiveUp = 0;
}
