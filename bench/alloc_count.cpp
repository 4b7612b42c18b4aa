// alloc_count.cpp -- replaces global operator new and wraps glibc's malloc to count every block
#include "bench/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own allocator under its internal names; defining malloc in the executable puts every
// library's calls (SDL's, fontconfig's, the C++ runtime's) through the counting wrappers below.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void __libc_free(void* block);

namespace {

// Constant-initialised, so allocations made by other files' static constructors are counted too.
// Relaxed order is enough because the totals guard no other data.
std::atomic<long long> newCalls{0};
std::atomic<long long> mallocCalls{0};

// std::malloc lands in the wrapper below, so one plain new raises both totals by one;
// CountersSeeAllocations in frame_bench.cpp relies on this.
void* CountedNew(size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the next line would take for exhausted memory, so an empty
  // request asks for one byte.
  void* block = std::malloc(size != 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* CountedAlignedNew(size_t size, std::align_val_t alignment) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  size_t align = static_cast<size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  size_t rounded = (size + align - 1) / align * align;
  // With alignment 32, a size of 40 rounds to 71 / 32 * 32 = 64. Size 0 rounds to 0, so one whole
  // alignment unit is requested instead.
  void* block = std::aligned_alloc(align, rounded != 0 ? rounded : align);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

namespace alloc_count {

// Never reset: callers read it before and after the measured work and subtract.
long long NewCalls() { return newCalls.load(std::memory_order_relaxed); }
long long MallocCalls() { return mallocCalls.load(std::memory_order_relaxed); }

}  // namespace alloc_count

extern "C" {

// Counted before the attempt, so failed requests count as well. Calling std::malloc here would
// recurse without end.
void* malloc(size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}

// One count per call, whether the block moves, grows in place or starts from null.
void* realloc(void* block, size_t size) {
  mallocCalls.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}

// Frees leave the totals alone: they tell requests made, not blocks still held.
void free(void* block) { __libc_free(block); }

}  // extern "C"

void* operator new(size_t size) { return CountedNew(size); }
void* operator new[](size_t size) { return CountedNew(size); }
// An exception leaving a noexcept function ends the program, so failure becomes null here.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedNew(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedNew(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new(size_t size, std::align_val_t alignment) {
  return CountedAlignedNew(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return CountedAlignedNew(size, alignment);
}

// Blocks from malloc and aligned_alloc are both released by free, so every form of delete can
// ignore its size and alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { std::free(block); }
