// Replaces the global operator new and delete of the render test program to count allocations;
// kept in a file of its own so no call site sees the replacement inline. Under AddressSanitizer
// the sanitizer owns these operators, so nothing is counted there.

#include "render/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)

namespace furrow::test {
long AllocationCount() { return -1; }
}  // namespace furrow::test

#else

namespace {
std::atomic<long> gAllocations{0};
}

namespace furrow::test {
long AllocationCount() { return gAllocations.load(); }
}  // namespace furrow::test

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif
