#pragma once
// Heap allocations made through operator new in this test program so far (the replacement
// operators live in allocation_counter.cpp).

namespace furrow::test {

/// Allocations made on the calling thread since it first asked; -1 when allocations are not
/// counted (sanitizer builds).
long AllocationCount();

}  // namespace furrow::test
