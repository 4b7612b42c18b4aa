// fnv1a.h -- the 64-bit FNV-1a hash of a run of bytes: the text cache's keys, the digests of a game's record and calls
#pragma once

#include <cstddef>
#include <cstdint>

// Header-only and free of any backend, so that the game, the drawing core and the tests may all
// include it: the game takes nothing from platform/soft/, and the core nothing from game/.

constexpr std::uint64_t kFnv1aStart = 14695981039346656037ull;  // the hash of no bytes

// The hash of what hash was made from followed by the size bytes at data.
inline std::uint64_t Fnv1a(std::uint64_t hash, const void* data, std::size_t size) {
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}
