#pragma once
// Size of a banner in reference-canvas pixels.

namespace furrow {

struct AdvertSize {
  float width = 320;
  float height = 50;

  /// The standard banner size.
  static constexpr AdvertSize Banner() { return {320, 50}; }
};

}  // namespace furrow
