#pragma once
// The player's way out when the vehicle lies on its side, is stuck or hangs off the ground: keeps
// a VehicleRecovery on the current vehicle, told the level's rules for where it may be put back
// (SafeSpotRules), lets the reset button be pressed only while a reset is allowed, and counts
// the wait down on the button's label.

#include "level/safe_spot_rules.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class Button;
class GameObject;
class LevelScript;
class Text;

class VehicleReset : public Behaviour {
 public:
  /// The live reset; set when the object is created.
  static inline Ref<VehicleReset> instance;

  /// The reset button and its label.
  Ref<Button> resetButton;
  Ref<Text> resetLabel;

  /// The button's action: asks the current vehicle for a reset.
  void ResetBtn();
  /// The current vehicle's recovery, or nullptr while there is no vehicle.
  VehicleRecovery* recovery() const { return recovery_.Get(); }
  /// Whether the current vehicle may be put down at `pose` (false with no level to ask).
  bool SafeAt(const VehicleRecovery::Pose& pose);

  void Awake() override;
  void Update() override;

 private:
  void Attach(GameObject* vehicle);
  void ShowState();

  Ref<GameObject> vehicle_;
  Ref<VehicleRecovery> recovery_;
  Ref<LevelScript> rulesOf_;  // the level whose volumes `rules_` holds
  SafeSpotRules rules_;
  int shownTenths_ = -1;  // countdown on the label, tenths of a second; -1 for none
};

}  // namespace furrow
