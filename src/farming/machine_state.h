#pragma once
// Which machine is hitched to the tractor: shows its hitched form on the tractor, hides the
// free-standing one, and widens the chase camera's framing for the longer rig.

#include <string>
#include <string_view>

#include "level/transport_trailer.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class MachineState : public TransportTrailer {
 public:
  /// The live record; set when the object is created, before any Start.
  static inline Ref<MachineState> instance;

  /// Kind of machine to hitch ("Plaining" ... "Harvesting"); the hitching point writes it.
  std::string MachineToConnect;
  /// Hitched form of the machine hitched last; empty until the first hitch.
  Ref<GameObject> currentMachine;
  /// Free-standing form of that machine, hidden while it is hitched.
  Ref<GameObject> currentMachineToDisable;
  /// Hitched forms of the six machines, hidden by the scene until hitched.
  Ref<GameObject> Plaining;
  Ref<GameObject> Ploughing;
  Ref<GameObject> Seeding;
  Ref<GameObject> Watering;
  Ref<GameObject> Spraying;
  Ref<GameObject> Harvesting;

  /// Hitches the machine named by MachineToConnect; an unknown kind changes nothing.
  void ConnectMachine();

  /// The free-standing machine of `kind` in this level (none for an unknown kind or no level).
  static GameObject* StandingMachine(std::string_view kind);

  void Awake() override;
};

}  // namespace furrow
