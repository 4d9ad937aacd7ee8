#pragma once
// A response curve set in the scene: keys joined by straight lines, flat beyond the first and
// last key. No keys reads 1, so an unset curve leaves what it scales alone.

#include <vector>

namespace furrow {

class ResponseCurve {
 public:
  /// One point of the curve.
  struct Key {
    float in = 0.0f;
    float out = 0.0f;
  };

  ResponseCurve() = default;
  /// Keys in any order; they are sorted by input.
  ResponseCurve(std::initializer_list<Key> keys);

  /// Adds a key, keeping the keys sorted by input.
  void AddKey(float in, float out);
  /// The curve's value at `x`.
  float Evaluate(float x) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace furrow
