// alloc_count.h -- running totals of the heap blocks this process has asked for
#pragma once

namespace alloc_count {

long long NewCalls();     // every form of global operator new and new[]
long long MallocCalls();  // malloc, calloc and realloc from anywhere, operator new's included

}  // namespace alloc_count
