#pragma once
// The game's random numbers: one small generator for the whole run, seeded so that headless runs
// and tests repeat exactly. Main thread only. The same seed gives the same numbers on every
// platform (no standard-library distributions, whose results differ between libraries).

#include <cstdint>

namespace furrow {

class Random {
 public:
  /// Seed of a fresh run.
  static constexpr uint64_t kDefaultSeed = 0x5eed5eed5eed5eedull;

  /// Restarts the sequence from `seed`.
  static void Seed(uint64_t seed);
  /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A number between the two ends, both included (either order).
  static float Range(float minInclusive, float maxInclusive);
  /// A number in [0, 1], both ends included.
  static float Value();
  /// 32 random bits.
  static uint32_t NextUInt();
};

}  // namespace furrow
