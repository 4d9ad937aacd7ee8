#pragma once
// Builds the player's tractors from the catalogue (data/tractors.json): a driven chassis tagged
// "PlayerCollider", a rear hitch tagged "TractorBack", the six hitched machine forms hidden behind
// it, the driver figures, the chase camera framing and, hidden, the transport trailer with its
// three loads.
//
// The trailer and the water tank ride on bodies of their own, on their own wheels, pinned to the
// tractor's hitch by a hinge that lets them swing on turns within a limit that keeps them clear of
// the tractor. The trailer is built dynamic (the level settles it, then freezes and releases it);
// the tank kinematic, until hitching makes it dynamic. The other machines are part of the
// tractor's own body.

#include <string>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/vehicle/vehicle_spec.h"
#include "scenes/tractor_catalog.h"
#include "vocabulary/tags.h"

namespace furrow {

class GameObject;
class VehicleController;

class TractorBuilder {
 public:
  /// Name of the rear hitch object, tagged "TractorBack".
  static constexpr const char* kRearHitch = tag::TractorBack;
  /// Name of each hitched machine's working volume, tagged "Machine".
  static constexpr const char* kWorkVolume = "MachineCollider";
  /// Name of the game's audio mixer (made once per run with the systems); vehicles route into
  /// its "Driving" group.
  static constexpr const char* kMixerName = "GameMixer";

  /// One tractor template per catalogue entry, in the catalogue's (and the garage's) order.
  static std::vector<Prefab> Prefabs(const std::vector<TractorData>& tractors);
  /// Fills `root` with one tractor as `data` describes it.
  static void Build(GameObject& root, const TractorData& data);
  /// How a catalogue entry drives.
  static VehicleSpec SpecFor(const TractorData& data);
  /// Makes `body` a driven vehicle: Rigidbody of `mass`, a solid box of `size` standing on the
  /// ground, tagged "PlayerCollider", four wheels, a child "EngineSound" whose loop plays while
  /// the engine runs (pitch after the engine speed), and the vehicle's audio mixer routing its
  /// sounds into the game mixer's "Driving" group. Shared with the levels' SUV.
  static VehicleController* AddChassis(GameObject& body, const Vec3& size, float mass, const VehicleSpec& spec);
  /// Gives `body` its rear hitch: a small trigger box at `at` (the body's own frame), tagged
  /// "TractorBack", that the hitching points and the field entrance react to. Shared with the SUV.
  static GameObject* AddRearHitch(GameObject& body, const Vec3& at);
};

}  // namespace furrow
