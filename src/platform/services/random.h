#pragma once
// The game's random numbers: one small generator per world (a run), seeded so that headless runs
// and tests repeat exactly. Main thread only. The same seed gives the same numbers on every
// platform (no standard-library distributions, whose results differ between libraries).

#include <cstdint>

namespace furrow {

class World;

class Random {
 public:
  /// Seed of a fresh run.
  static constexpr uint64_t kDefaultSeed = 0x5eed5eed5eed5eedull;

  /// A generator at the start of kDefaultSeed's sequence.
  Random() { Seed(kDefaultSeed); }
  /// The world's generator, made on first use.
  static Random& Of(const World& world);

  /// Restarts the sequence from `seed`.
  void Seed(uint64_t seed);
  /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A number between the two ends, both included (either order).
  float Range(float minInclusive, float maxInclusive);
  /// A number in [0, 1], both ends included.
  float Value();
  /// 32 random bits.
  uint32_t NextUInt();

 private:
  uint64_t state_ = 0;
};

}  // namespace furrow
