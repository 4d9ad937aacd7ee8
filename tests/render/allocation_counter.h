#pragma once
// Heap allocations made through operator new in this test program so far (the replacement
// operators live in allocation_counter.cpp).

namespace furrow::test {

long AllocationCount();

}  // namespace furrow::test
