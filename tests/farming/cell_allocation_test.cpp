// A field holds thousands of cells: working one, and its timed steps running out, must not touch
// the heap once the level is warm.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "farming_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Replacements of the global allocation functions: every new in the program is counted.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace furrow;
using namespace furrow::testing;

namespace {

TEST_F(FarmingTest, WorkingACellAndItsTimedStepsAllocateNothingOnceWarm) {
  Options o;
  o.suv = true;
  o.maxSliderValue = 1000;
  BuildLevel(o);
  std::vector<Behaviour*> cells;
  for (int i = 0; i < 80; ++i) {
    const Vec3 at{2.0f * static_cast<float>(i), 0, 500};
    cells.push_back(i % 2 ? static_cast<Behaviour*>(SprayingCell(at)) : SeedingCell(at));
  }
  Collider& machine = Tagged("Machine");
  // Warm-up: the first passes size the lists that later passes reuse.
  for (int i = 0; i < 40; ++i) cells[static_cast<size_t>(i)]->OnTriggerEnter(machine);
  Step(8.0);

  const long before = g_allocations.load();
  for (int i = 40; i < 80; ++i) cells[static_cast<size_t>(i)]->OnTriggerEnter(machine);
  const long afterTouches = g_allocations.load();
  Step(8.0);  // the effects go out, the plants turn to wheat
  const long afterSteps = g_allocations.load();

  EXPECT_EQ(afterTouches - before, 0);
  EXPECT_EQ(afterSteps - afterTouches, 0);
  EXPECT_EQ(level->CropsCounter, 80);
}

}  // namespace
