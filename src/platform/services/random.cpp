#include "platform/services/random.h"

#include "platform/core/world.h"

namespace furrow {

namespace {

// PCG32 (XSH RR): small state, good statistics, identical output everywhere.
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

Random& Random::Of(const World& world) { return world.Local<Random>(); }

void Random::Seed(uint64_t seed) {
  uint64_t& s = state_;
  s = seed + kIncrement;
  s = s * kMultiplier + kIncrement;
}

uint32_t Random::NextUInt() {
  uint64_t& s = state_;
  uint64_t old = s;
  s = old * kMultiplier + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = NextUInt();
  } while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 lets both 0 and 1 come out.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
  float t = Value();
  if (t >= 1.0f) return maxInclusive;
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace furrow
