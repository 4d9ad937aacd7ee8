#pragma once
// Small steps the farming triggers share: showing and hiding optional objects, freezing the
// current vehicle, and counting field progress. Free functions, not a class.

#include "platform/core/ref.h"

namespace furrow {

class GameObject;

namespace farming {

/// Collider tags the triggers test.
inline constexpr const char* kPlayerCollider = "PlayerCollider";
inline constexpr const char* kTractorBack = "TractorBack";
inline constexpr const char* kFarmerCollider = "FarmerCollider";
inline constexpr const char* kMachine = "Machine";
inline constexpr const char* kCropsField = "CropsField";

/// Shows or hides `object`; an absent object is skipped.
void SetShown(const Ref<GameObject>& object, bool shown);
/// Freezes (kinematic) or releases the Rigidbody of GameplayManager's CurrentTractor.
void FreezeVehicle(bool frozen);
/// Makes the Rigidbody on `object` kinematic or not, when it has one.
void SetBodyKinematic(const Ref<GameObject>& object, bool kinematic);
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
