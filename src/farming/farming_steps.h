#pragma once
// Small steps the farming triggers share besides the level's show/hide and freeze steps
// (level/level_steps.h): the collider tags, the guide arrow, the mini map and the field progress
// count. Free functions, not a class.

#include "platform/core/ref.h"
#include "vocabulary/tags.h"

namespace furrow {

class GameObject;

namespace farming {

/// The collider tags the triggers test, by their short names here.
inline constexpr const char* kPlayerCollider = tag::PlayerCollider;
inline constexpr const char* kTractorBack = tag::TractorBack;
inline constexpr const char* kFarmerCollider = tag::FarmerCollider;
inline constexpr const char* kMachine = tag::Machine;
inline constexpr const char* kCropsField = tag::CropsField;

/// Points the guide arrow at `target`.
void PointArrowAt(const Ref<GameObject>& target);
/// Makes the mini map follow `object` and refreshes its compass.
void FollowOnMiniMap(GameObject* object);
/// The count has reached the target and the field-finished instructions have not begun.
bool FieldTargetReached();
/// Adds one worked cell to CropsCounter and moves the progress bar to it.
void CountWorkedCell();

}  // namespace farming
}  // namespace furrow
