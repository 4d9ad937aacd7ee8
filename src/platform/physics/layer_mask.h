#pragma once
// 32 physics layers (GameObject::layer, 0..31) and masks of them, one bit a layer.

#include <cstdint>

namespace furrow {

struct LayerMask {
  /// Every layer.
  static constexpr uint32_t kEverything = 0xffffffffu;
  /// No layer.
  static constexpr uint32_t kNothing = 0u;
  /// The mask holding just `layer` (nothing for a layer outside 0..31).
  static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
  /// True when `layer` is in `mask`.
  static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace furrow
