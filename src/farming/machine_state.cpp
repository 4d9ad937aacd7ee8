/*
 * Swaps a machine between two objects, one on the tractor and one standing in the level, through a
 * single table keyed by name. ConnectMachine reads MachineToConnect, so that must be written
 * first; it finds the row, switches the two objects, records both, then sets the camera framing.
 * StandingMachine uses the same table to look up a kind without changing anything.
 */
#include "farming/machine_state.h"

#include <array>
#include <string_view>

#include "camera/vehicle_camera_config.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "level/machines_to_disable.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/chase_camera.h"

namespace furrow {

namespace {

// One row per machine kind: its hitched form, its free-standing form and the framing the longer
// rig needs.
struct MachineKind {
  std::string_view name;
  // Pointers to members, so one constant row works for whichever MachineState and
  // MachinesToDisable are live when it is used.
  Ref<GameObject> MachineState::*hitched;
  Ref<GameObject> MachinesToDisable::*standing;
  float distance;
  float height;
};

// Names are compared exactly, case included. A new kind needs a row here, a larger array size and
// a field in both classes.
constexpr std::array<MachineKind, 6> kKinds{{
    {"Plaining", &MachineState::Plaining, &MachinesToDisable::Plaining, 14.0f, 3.0f},
    {"Ploughing", &MachineState::Ploughing, &MachinesToDisable::Ploughing, 14.0f, 3.0f},
    {"Seeding", &MachineState::Seeding, &MachinesToDisable::Seeding, 14.0f, 3.0f},
    {"Watering", &MachineState::Watering, &MachinesToDisable::Watering, 15.0f, 3.0f},
    {"Spraying", &MachineState::Spraying, &MachinesToDisable::Spraying, 15.0f, 3.0f},
    {"Harvesting", &MachineState::Harvesting, &MachinesToDisable::Harvesting, 10.0f, 3.0f},
}};

}  // namespace

void MachineState::Awake() {
  instance = this;
  live = this;
}

GameObject* MachineState::StandingMachine(std::string_view kind) {
  MachinesToDisable* machines = MachinesToDisable::instance.Get();
  if (!machines) return nullptr;
  for (const MachineKind& k : kKinds)
    if (k.name == kind) return (machines->*k.standing).Get();
  return nullptr;
}

void MachineState::ConnectMachine() {
  const MachineKind* kind = nullptr;
  for (const MachineKind& k : kKinds)
    if (k.name == MachineToConnect) kind = &k;
  if (!kind) return;  // not one of the six kinds: nothing hitched, framing untouched

  const Ref<GameObject>& hitched = this->*kind->hitched;
  // Left empty when no MachinesToDisable is live, and currentMachineToDisable then becomes empty
  // too.
  Ref<GameObject> standing;
  if (MachinesToDisable* machines = MachinesToDisable::instance.Get()) standing = machines->*kind->standing;

  level::Show(hitched);
  level::Hide(standing);
  currentMachine = hitched;
  currentMachineToDisable = standing;
  // The hitched water tank swings on its own body, from straight behind the tractor.
  if (kind->hitched == &MachineState::Watering) {
    level::Straighten(hitched);
    level::SetKinematic(hitched, false);
  }

  if (VehicleCameraConfig* framing = VehicleCameraConfig::instance.Get()) {
    // "Harvesting" gives distance 10 and height 3 here, "Watering" 15 and 3.
    framing->distance = kind->distance;
    framing->height = kind->height;
  }
  if (ChaseCamera* camera = ChaseCamera::instance.Get())
    if (GameplayManager* gm = GameplayManager::instance.Get()) camera->SetTarget(gm->CurrentTractor.Get());
}

}  // namespace furrow
