/*
 * Stretches a box from the tractor's hitch to the machine's coupling while the tractor backs up
 * near an armed hitching point. Each LateUpdate gathers the vehicle, point and volume afresh and
 * hides the line if one is missing, then has HitchReach judge the straight run back. The verdict's
 * distance decides whether the line shows, and willHitch picks its colour. The hitch and the
 * line's renderer are kept between frames and looked up again when the vehicle or the line
 * changes.
 */
#include "farming/hitching_cue.h"

#include <algorithm>

#include "farming/connector_trigger.h"
#include "farming/farming_steps.h"
#include "farming/hitch_reach.h"
#include "farming/machine_state.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

// Backing up: the pedals chose reverse, or the tractor rolls backwards.
bool Backing(const GameObject& vehicle) {
  const VehicleController* vc = vehicle.GetComponent<VehicleController>();
  // The margin keeps a slight backward roll, such as -0.2, from bringing up the line.
  return vc && (vc->isReversing() || vc->forwardSpeed() < -0.5f);
}

}  // namespace

GameObject* HitchingCue::HitchOf(GameObject& vehicle) {
  // A vehicle in which no hitch was found is searched again on each call.
  if (vehicle_.Get() != &vehicle || !hitch_) {
    vehicle_ = &vehicle;
    hitch_ = vehicle.FindChild(farming::kTractorBack);
  }
  return hitch_.Get();
}

void HitchingCue::Show(bool on) {
  GameObject* line = Line.Get();
  if (line && line->activeSelf() != on) line->SetActive(on);
}

void HitchingCue::LateUpdate() {
  const GameplayManager* gm = GameplayManager::instance.Get();
  const LevelScript* script = LevelScript::instance.Get();
  GameObject* vehicle = gm ? gm->CurrentTractor.Get() : nullptr;
  GameObject* point = script ? script->ConnectorTrigger.Get() : nullptr;
  const Connector_Trigger* connector = point ? point->GetComponent<Connector_Trigger>() : nullptr;
  const BoxCollider* volume = point ? point->GetComponent<BoxCollider>() : nullptr;
  GameObject* line = Line.Get();
  // Only while the hitching point is armed and the tractor backs up.
  if (!line || !vehicle || !vehicle->activeInHierarchy() || !point || !point->activeInHierarchy() || !connector ||
      !connector->isActiveAndEnabled() || !volume || !volume->enabled() || !Backing(*vehicle)) {
    Show(false);
    return;
  }
  GameObject* hitch = HitchOf(*vehicle);
  if (!hitch) {
    Show(false);
    return;
  }
  const HitchReach::Volume box = HitchReach::VolumeOf(*volume);
  const GameObject* machine = MachineState::StandingMachine(connector->Machine);
  // When no free-standing machine is in view of the scene, the line aims at the middle of the
  // hitching volume instead.
  const Vec3 coupling = machine && machine->activeInHierarchy() ? machine->transform.TransformPoint(couplingOffset)
                                                                : box.centre;
  // The hitch's box reaches at least its smallest half size around its centre.
  float radius = 0.0f;
  // Without a box collider on the hitch the radius stays 0, and the volume is judged at its own
  // size.
  if (const BoxCollider* h = hitch->GetComponent<BoxCollider>()) {
    const Vec3 s = h->size * 0.5f;
    radius = std::min(s.x, std::min(s.y, s.z));
  }
  const Vec3 from = hitch->transform.position();
  const HitchReach::Verdict v =
      HitchReach::Judge(from, -vehicle->transform.forward(), radius, box, coupling, HitchReach::kReach);
  if (v.distance > showWithin) {
    Show(false);
    return;
  }
  aligned_ = v.willHitch;
  Show(true);
  const Vec3 span = coupling - from;
  const float length = span.Length();
  Transform& t = line->transform;
  // The box grows both ways from its middle, so a span of 4 is centred 2 from the hitch and scaled
  // to 4 along z, which ends it at both points.
  t.SetPosition(from + span * 0.5f);
  // A span this short gives no direction to look along, so the line keeps its last rotation.
  if (length > 1e-4f) t.SetRotation(Quat::LookRotation(span / length));
  t.SetLocalScale({thickness, thickness, std::max(length, 0.01f)});
  if (!look_ || look_->gameObject() != line) look_ = line->GetComponent<MeshRenderer>();
  if (MeshRenderer* r = look_.Get()) r->color = aligned_ ? alignedColour : missColour;
}

}  // namespace furrow
