/*
 * Checks what callers may rely on from the random source: a seed fixes the sequence, a
 * whole-number range leaves out its upper end, and a decimal range stays within both ends. The
 * checks on spread use fixed seeds, so their results repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/services/random.h"

using namespace furrow;

namespace {

TEST(RandomTest, SameSeedRepeatsTheSequence) {
  Random random;
  random.Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(random.Range(0, 1000));
  random.Seed(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(random.Range(0, 1000), first[static_cast<size_t>(i)]) << i;
  random.Seed(43);
  int same = 0;
  for (int i = 0; i < 50; ++i) same += random.Range(0, 1000) == first[static_cast<size_t>(i)];
  // Chance alone gives about 50 / 1000 = 0.05 matches, so a few are allowed.
  EXPECT_LT(same, 5);
}

TEST(RandomTest, WholeNumbersStayInTheHalfOpenRangeAndReachEveryValue) {
  Random random;
  random.Seed(7);
  std::array<int, 5> seen{};
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    // Shifts -2..2 to the indexes 0..4.
    ++seen[static_cast<size_t>(v + 2)];
  }
  for (int count : seen) EXPECT_GT(count, 300);  // 400 expected each
}

TEST(RandomTest, EmptyOrReversedWholeRangeGivesItsStart) {
  Random random;
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(9, 2), 9);
  // Full span does not overflow.
  random.Seed(1);
  for (int i = 0; i < 100; ++i) (void)random.Range(INT32_MIN, INT32_MAX);
}

TEST(RandomTest, FloatsStayBetweenBothEndsInEitherOrder) {
  Random random;
  random.Seed(99);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 5000; ++i) {
    float v = random.Range(0.9f, 1.1f);
    ASSERT_GE(v, 0.9f);
    ASSERT_LE(v, 1.1f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float r = random.Range(3.0f, 1.0f);
    ASSERT_GE(r, 1.0f);
    ASSERT_LE(r, 3.0f);
  }
  // Values must come close to both ends, not just stay between them.
  EXPECT_LT(lo, 0.91f);
  EXPECT_GT(hi, 1.09f);
  EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
