/*
 * Keeps keyframes sorted by time and blends linearly between the two around a sampled time,
 * holding the first or last pose outside their range.
 */
#include "platform/graphics/animation_clip.h"

#include <algorithm>

namespace furrow {

AnimationClip& AnimationClip::AddKey(const AnimationKey& key) {
  auto at = std::upper_bound(keys.begin(), keys.end(), key.time,
                             [](float t, const AnimationKey& k) { return t < k.time; });
  keys.insert(at, key);
  return *this;
}

float AnimationClip::length() const { return keys.empty() ? 0.0f : keys.back().time; }

AnimationPose AnimationClip::Sample(float time, size_t* hint) const {
  if (keys.empty()) return {};
  const AnimationKey* a = &keys.front();
  const AnimationKey* b = a;
  if (time >= keys.back().time) {
    a = b = &keys.back();
  } else if (time > keys.front().time) {
    // A hint that is out of range or lies past time, as after a rewind, falls back to scanning
    // from the first key.
    size_t i = hint && *hint < keys.size() && keys[*hint].time <= time ? *hint : 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    if (hint) *hint = i;
    a = &keys[i];
    b = &keys[i + 1];
  }
  if (a == b) return {a->position, a->rotation, a->scale};
  // Keys at 1 and 3 sampled at 1.5 give u = 0.25. Here b is strictly later than time and a is not,
  // so the divisor is positive.
  const float u = (time - a->time) / (b->time - a->time);
  return {Lerp(a->position, b->position, u), Lerp(a->rotation, b->rotation, u), Lerp(a->scale, b->scale, u)};
}

}  // namespace furrow
