/*
 * Keeps keys sorted by input and interpolates linearly between neighbours, holding the end values
 * outside their range; an empty curve yields 1, which leaves a scaled value unchanged.
 */
#include "drone/response_curve.h"

#include <algorithm>

namespace furrow {

ResponseCurve::ResponseCurve(std::initializer_list<Key> keys) {
  for (const Key& k : keys) AddKey(k.in, k.out);
}

void ResponseCurve::AddKey(float in, float out) {
  // Evaluate relies on this order; a key with an equal input goes after the existing ones.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), in, [](float v, const Key& k) { return v < k.in; });
  keys_.insert(at, Key{in, out});
}

float ResponseCurve::Evaluate(float x) const {
  if (keys_.empty()) return 1.0f;
  if (x <= keys_.front().in) return keys_.front().out;
  if (x >= keys_.back().in) return keys_.back().out;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const Key& b = keys_[i];
    if (x > b.in) continue;
    const Key& a = keys_[i - 1];
    const float span = b.in - a.in;
    return span > 0.0f ? a.out + (b.out - a.out) * (x - a.in) / span : b.out;
  }
  return keys_.back().out;
}

}  // namespace furrow
