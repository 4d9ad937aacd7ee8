#pragma once
// The per-level part of the instruction sequence: the six instruction lists, the level's points
// and volumes, the field progress pair, and the operations that step a list or end its phase.
// Also hooks the first engine start after getting in, which opens the after-engine-start list.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;
class GameplayManager;
class VehicleController;
class VehicleDashboard;

class LevelScript : public Behaviour {
 public:
  /// The live level script; set when it starts.
  static inline Ref<LevelScript> instance;

  /// Opening list, shown when the level starts.
  std::vector<std::string> StartInstructions;
  /// Shown after the first engine start.
  std::vector<std::string> AfterTractorStartInstructions;
  /// Shown after hitching a machine.
  std::vector<std::string> AfterMachineConnectedInstructions;
  /// Shown after the field-introduction animation.
  std::vector<std::string> FieldIntroInstructions;
  /// Shown when the field is finished.
  std::vector<std::string> FarmingCompleteInstructions;
  /// Shown after unhitching, and in transport levels after the delivery.
  std::vector<std::string> AfterMachineDisconnectedInstructions;
  /// Index of the next text of the list being shown; one counter for all lists.
  int32_t InstructionCounter = 0;
  /// Transport levels only: where tractor and trailer start.
  Ref<GameObject> TractorReposition;
  /// The hitching point; hidden until the player gets in.
  Ref<GameObject> ConnectorTrigger;
  /// The unhitching point; hidden until the field is finished.
  Ref<GameObject> DisConnectorTrigger;
  /// The getting-in point at the vehicle; also the walking arrow's target.
  Ref<GameObject> TractorTrigger;
  /// The parking volume; hidden until the way back starts.
  Ref<GameObject> TractorParkingTrigger;
  /// Field pieces that make the field finished; also the progress bar's maximum.
  int32_t MaxSliderValue = 0;
  /// Field pieces worked so far.
  int32_t CropsCounter = 0;
  /// The field-introduction animation; hidden until the vehicle reaches the field.
  Ref<GameObject> FieldIntroAnimation;
  /// Optional direction markers towards the field and back towards the parking place.
  Ref<GameObject> DirectionsTowardsField;
  Ref<GameObject> DirectionsTowardsGarage;
  /// True from the moment the field-finished list starts; prevents a second completion.
  bool isFieldInstructionComplete = false;

  /// The six list operations: show the next text of the list, or end its phase.
  void StartNextInstruction();
  void AfterTractorStartNextInstruction();
  void AfterMachineConnectedtNextInstruction();
  void StartFieldIntroInstruction();
  void StartFarmingCompleteInstruction();
  void StartAfterMachineDisconnectedtInstruction();

  /// A new list (or the drone) takes over the panel: a list still open is closed first, its flag
  /// cleared, the counter back to 0 and the panel hidden until the new list shows it, and the
  /// after-engine-start list, waiting to open or not yet due, never opens after that. Only the after-engine-start list
  /// leaves the vehicle free, so only it can still be open; without this the next button would
  /// step it under the new list's text and its end would leave the new list's flag set with the
  /// panel gone and the vehicle frozen.
  void CloseOpenLists();
  /// The opening list has not ended yet (the panel shows it, or will).
  bool openingListRunning() const { return openingRunning_; }
  /// Any instruction list other than the opening one is open.
  static bool AnyListOpen(const GameplayManager& gm);

  /// Registers and applies the level settings.
  void Start() override;

 private:
  void StartLevelSettings();
  /// Shows the next text of `list` and returns true, or resets the counter and returns false.
  bool ShowNext(const std::vector<std::string>& list);
  void HookEngineButton();
  void BeforeEngineToggle(VehicleController& vehicle);
  void AfterEngineToggle(VehicleController& vehicle);
  Routine SettleTransport();
  Routine OpenAfterTractorStartInstructions();

  bool openingRunning_ = true;
  int32_t listsTakenOver_ = 0;  // CloseOpenLists calls, so a waiting list can tell it was overtaken
};

}  // namespace furrow
