#pragma once
// The driving dashboard: the engine button and the speed and gear readouts. A press of the engine
// button, when the player has an active vehicle, runs the `beforeEngineToggle` hooks, toggles that
// vehicle's engine, then runs the `afterEngineToggle` hooks; the game hooks its own steps in there.
// The engine's start and stop notifications are the controller's `engineStarting`/`engineStopped`.
// Keys and controller buttons reach the engine button only through the program's bindings, like a
// finger would: while it is on screen and not covered.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/vehicle/hook_list.h"

namespace furrow {

class Button;
class Text;
class VehicleController;

class VehicleDashboard : public Behaviour {
 public:
  /// Operation (and object) name of the engine button.
  static constexpr const char* kEngineStartOperation = "EngineStartBtn";

  /// The live dashboard (the one enabled last).
  static inline Ref<VehicleDashboard> instance;

  /// The engine button; when not set, the button named "EngineStartBtn" on or below this object.
  Ref<Button> engineStartButton;
  /// Readouts, optional: whole km/h, and the gear ("R", "N", "1".."9").
  Ref<Text> speedText;
  Ref<Text> gearText;
  /// The engine button's caption, optional: `engineOffCaption` while the active vehicle's engine
  /// is off (or there is none), `engineOnCaption` while it runs, so it names what a press does.
  Ref<Text> engineCaption;
  const char* engineOffCaption = "START";
  const char* engineOnCaption = "STOP";

  /// Around the engine toggle of a press, with the vehicle toggled.
  HookList<VehicleController&> beforeEngineToggle;
  HookList<VehicleController&> afterEngineToggle;

  /// The engine button's action: hooks before, the toggle, hooks after. Nothing without an
  /// active player vehicle.
  void EngineStartBtn();

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowReadouts(const VehicleController* v);

  int shownSpeed_ = -1;
  int shownGear_ = -100;
  int shownEngine_ = -1;
};

}  // namespace furrow
