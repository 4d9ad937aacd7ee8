/*
 * Scene operations in which an absent object, component or manager simply means nothing happens,
 * so callers need no checks of their own.
 */
#include "level/level_steps.h"

#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/mini_map.h"

namespace furrow::level {

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

void SetKinematic(const Ref<GameObject>& object, bool kinematic) {
  if (GameObject* o = object.Get())
    if (auto* body = o->GetComponent<Rigidbody>()) body->SetKinematic(kinematic);
}

void Straighten(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  const HingeJoint* hinge = o ? o->GetComponent<HingeJoint>() : nullptr;
  Vec3 at;
  Quat turn;
  // Tested before anything moves: without a hinge or a rest pose the object stays where it is.
  if (!hinge || !hinge->RestPose(at, turn)) return;
  o->transform.SetPositionAndRotation(at, turn);
  // Moving the transform does not stop a body under physics, so its old speed is cleared or it
  // would swing on from the new pose.
  if (auto* body = o->GetComponent<Rigidbody>(); body && !body->isKinematic()) {
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
}

void FreezeVehicle() {
  if (GameplayManager* gm = GameplayManager::instance.Get()) SetKinematic(gm->CurrentTractor, true);
}

void FollowOnMiniMap(GameObject* object) {
  if (MiniMap* map = MiniMap::instance.Get()) {
    map->SetTarget(object);
    map->RefreshCompassTarget();
  }
}

// Freezes are not counted: one release undoes however many came before it.
void ReleaseVehicle() {
  if (GameplayManager* gm = GameplayManager::instance.Get()) SetKinematic(gm->CurrentTractor, false);
}

}  // namespace furrow::level
