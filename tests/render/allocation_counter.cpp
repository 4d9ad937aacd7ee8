// Replaces the global operator new and delete of the render test program to count allocations;
// kept in a file of its own so no call site sees the replacement inline. Under AddressSanitizer
// the sanitizer owns these operators, so nothing is counted there.

#include "render/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)

namespace furrow::test {
long AllocationCount() { return -1; }
}  // namespace furrow::test

#else

namespace {
std::atomic<long> gAllocations{0};
// Only the test's own thread is counted: the GL driver compiles shaders on threads of its own,
// at times of its choosing, and those allocations are not the frame's.
std::atomic<std::thread::id> gCounted{};
}

namespace furrow::test {
long AllocationCount() {
  gCounted.store(std::this_thread::get_id());
  return gAllocations.load();
}
}  // namespace furrow::test

void* operator new(std::size_t n) {
  if (gCounted.load(std::memory_order_relaxed) == std::this_thread::get_id()) ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif
