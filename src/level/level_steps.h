#pragma once
// The small steps the level's behaviours share: showing and hiding scene objects (an absent one
// is skipped) and freezing or releasing the player's vehicle. Free functions, not a class.

#include "platform/core/ref.h"

namespace furrow {

class GameObject;

namespace level {

/// Shows or hides `object` when it is present.
void Show(const Ref<GameObject>& object, bool shown = true);
inline void Hide(const Ref<GameObject>& object) { Show(object, false); }
/// Makes the Rigidbody on `object` kinematic or not, when it has one.
void SetKinematic(const Ref<GameObject>& object, bool kinematic);
/// Puts `object`, when it hangs on a hinge, straight behind what it hangs on and at rest.
void Straighten(const Ref<GameObject>& object);
/// Freezes (kinematic) the rigid body of GameplayManager's CurrentTractor.
void FreezeVehicle();
/// Releases it again.
void ReleaseVehicle();
/// Makes the scene's mini map follow `object` and refreshes its compass, when there is a map.
void FollowOnMiniMap(GameObject* object);

}  // namespace level
}  // namespace furrow
