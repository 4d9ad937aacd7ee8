/*
 * Steps the instruction panel through one text list per phase of the level. The list operations
 * share ShowNext: while it shows a text they return, and once it runs out they carry out the
 * phase's closing steps, which hide the panel and hand controls back. One counter serves them all,
 * so a list must run out or be closed through CloseOpenLists before another begins. Start applies
 * the level settings and hooks the engine button; the first engine start after getting in opens a
 * list after a delay, unless the level has moved on meanwhile.
 */
#include "level/level_script.h"

#include "level/drone_level_vehicle.h"
#include "level/gameplay_manager.h"
#include "level/level_steps.h"
#include "level/transport_load.h"
#include "level/transport_trailer.h"
#include "level/transporter_level.h"
#include "level/vehicle_framing.h"
#include "platform/core/game_object.h"
#include "platform/graphics/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_dashboard.h"

namespace furrow {

namespace {

constexpr double kSettleSeconds = 1.0;
constexpr double kAfterEngineStartDelay = 1.5;
constexpr float kTransportCameraDistance = 15.0f;
constexpr float kTransportCameraHeight = 3.0f;

// Switches the picture only; the button's object and its animator stay as they are.
void SetStartButtonImage(GameplayManager& gm, bool on) {
  if (Animator* animator = gm.StartBtnAnimator.Get())
    if (Image* image = animator->gameObject()->GetComponent<Image>()) image->SetEnabled(on);
}

}  // namespace

// With two texts, the calls at counter 0 and 1 show them and return true; the third finds 2 out of
// range, resets the counter to 0 and returns false. An empty list returns false at once, so its
// phase ends on the first call.
bool LevelScript::ShowNext(const std::vector<std::string>& list) {
  if (InstructionCounter >= 0 && static_cast<size_t>(InstructionCounter) < list.size()) {
    if (GameplayManager* gm = GameplayManager::instance.Get())
      if (Text* text = gm->StartMissionInstructionsText.Get()) text->text = list[static_cast<size_t>(InstructionCounter)];
    // Advances even when there is no manager or text to write to, so the list still comes to its
    // end.
    ++InstructionCounter;
    return true;
  }
  InstructionCounter = 0;
  return false;
}

void LevelScript::StartNextInstruction() {
  if (ShowNext(StartInstructions)) return;
  // Cleared ahead of the manager check, so openingListRunning turns false even when no manager is
  // live.
  openingRunning_ = false;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  level::Hide(gm->Vehicle_MainCanvas);
  level::Show(gm->FarmerControls);
  level::Hide(gm->MissionStartInstructions);
  if (TractorReposition)
    if (TransportLoad* things = TransportLoad::live.Get()) things->ShowTransportThings();
}

void LevelScript::AfterTractorStartNextInstruction() {
  if (ShowNext(AfterTractorStartInstructions)) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  // No release follows, unlike in the later lists, because the vehicle is not frozen while this
  // one is open.
  gm->BoolAfterTractorStartInstruction = false;
  level::Hide(gm->MissionStartInstructions);
  level::Show(gm->Vehicle_PlayingButtons);
}

void LevelScript::AfterMachineConnectedtNextInstruction() {
  if (ShowNext(AfterMachineConnectedInstructions)) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  gm->BoolAfterMachineConnectedInstruction = false;
  level::Hide(gm->MissionStartInstructions);
  level::Show(gm->Vehicle_PlayingButtons);
  level::ReleaseVehicle();
}

void LevelScript::StartFieldIntroInstruction() {
  if (ShowNext(FieldIntroInstructions)) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  gm->BoolFieldIntroInstruction = false;
  level::Hide(gm->MissionStartInstructions);
  level::Show(gm->Vehicle_PlayingButtons);
  SetStartButtonImage(*gm, true);
  level::ReleaseVehicle();
}

void LevelScript::StartFarmingCompleteInstruction() {
  // Set on every call, so the field cannot be finished a second time.
  isFieldInstructionComplete = true;
  if (ShowNext(FarmingCompleteInstructions)) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  gm->BoolFarmingCompleteInstruction = false;
  level::Hide(gm->MissionStartInstructions);
  level::Show(gm->Vehicle_PlayingButtons);
  level::ReleaseVehicle();
  level::Show(DirectionsTowardsGarage);
  if (DroneLevelVehicle* suv = DroneLevelVehicle::live.Get()) {
    // The drone's work is done: back to the SUV and its camera.
    level::Show(gm->Vehicle_Camera);
    level::Hide(suv->DroneCamera);
    level::Hide(suv->FlyingDrone);
    level::Show(gm->CurrentTractor);
    level::Show(gm->Vehicle_MainCanvas);
    level::Show(gm->Vehicle_PlayingButtons);
    // The drone has just been hidden, so the map is given the vehicle to follow.
    level::FollowOnMiniMap(gm->CurrentTractor.Get());
  }
}

void LevelScript::StartAfterMachineDisconnectedtInstruction() {
  if (ShowNext(AfterMachineDisconnectedInstructions)) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  gm->BoolAfterMachineDisconnectedInstruction = false;
  level::Hide(gm->MissionStartInstructions);
  level::Show(gm->Vehicle_PlayingButtons);
  level::ReleaseVehicle();
  // A transport level keeps the way to the garage marked; a field level drops it here.
  if (DirectionsTowardsGarage) level::Show(DirectionsTowardsGarage, static_cast<bool>(TransporterLevel::instance));
}

// The opening list has no flag here; openingListRunning reports that one.
bool LevelScript::AnyListOpen(const GameplayManager& gm) {
  return gm.BoolAfterTractorStartInstruction || gm.BoolAfterMachineConnectedInstruction ||
         gm.BoolFieldIntroInstruction || gm.BoolFarmingCompleteInstruction ||
         gm.BoolAfterMachineDisconnectedInstruction;
}

void LevelScript::CloseOpenLists() {
  // Counted even when no list is open, because an after-engine-start list may still be waiting out
  // its delay and must notice.
  ++listsTakenOver_;
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm) return;
  // The level is past the engine-start phase: a later first engine start opens nothing.
  gm->TractorInstruction = false;
  // Returning here leaves the counter and the panel alone, so an opening list that is still
  // running keeps its place.
  if (!AnyListOpen(*gm)) return;
  gm->BoolAfterTractorStartInstruction = gm->BoolAfterMachineConnectedInstruction = false;
  gm->BoolFieldIntroInstruction = gm->BoolFarmingCompleteInstruction = false;
  gm->BoolAfterMachineDisconnectedInstruction = false;
  // A list closed after its second text leaves the counter at 2; without the reset the next list
  // would begin with its third text.
  InstructionCounter = 0;
  level::Hide(gm->MissionStartInstructions);
}

void LevelScript::Start() { StartLevelSettings(); }

void LevelScript::StartLevelSettings() {
  instance = this;
  GameplayManager* gm = GameplayManager::instance.Get();
  StartNextInstruction();
  if (gm) level::Show(gm->MissionStartInstructions);
  if (gm)
    if (Slider* bar = gm->CropsStatsSlider.Get()) bar->SetMaxValue(static_cast<float>(MaxSliderValue));

  if (GameObject* start = TractorReposition.Get()) {
    // Kinematic while it is being placed, then released so that it can settle on the ground.
    level::FreezeVehicle();
    if (gm)
      if (GameObject* vehicle = gm->CurrentTractor.Get())
        vehicle->transform.SetPositionAndRotation(start->transform.position(), start->transform.rotation());
    level::ReleaseVehicle();
    if (TransportTrailer* machines = TransportTrailer::live.Get()) {
      // Freed before it is shown, so the trailer settles together with the tractor until
      // SettleTransport stops both.
      level::SetKinematic(machines->Trolly, false);
      level::Show(machines->Trolly);
    }
    StartRoutine(SettleTransport());
    if (VehicleFraming* framing = VehicleFraming::live.Get()) {
      framing->distance = kTransportCameraDistance;
      framing->height = kTransportCameraHeight;
    }
  }
  HookEngineButton();
}

// Tractor and trailer settle under physics, then stand still until the farmer gets in.
Routine LevelScript::SettleTransport() {
  co_await Wait(kSettleSeconds);
  level::FreezeVehicle();
  // The trailer is looked up again here rather than kept as a pointer across the wait.
  if (TransportTrailer* machines = TransportTrailer::live.Get()) level::SetKinematic(machines->Trolly, true);
}

void LevelScript::HookEngineButton() {
  VehicleDashboard* dashboard = VehicleDashboard::instance.Get();
  // The dashboard may not have registered yet, and the driving canvas may be hidden by now, so the
  // search includes inactive objects.
  if (!dashboard)
    if (GameplayManager* gm = GameplayManager::instance.Get())
      if (GameObject* canvas = gm->Vehicle_MainCanvas.Get())
        dashboard = canvas->GetComponentInChildren<VehicleDashboard>(/*includeInactive=*/true);
  if (!dashboard) return;
  // The handlers can outlive this script, so they hold a Ref and test it before each call.
  Ref<LevelScript> self(this);
  dashboard->beforeEngineToggle.Add(this, [self](VehicleController& v) {
    if (self) self->BeforeEngineToggle(v);
  });
  dashboard->afterEngineToggle.Add(this, [self](VehicleController& v) {
    if (self) self->AfterEngineToggle(v);
  });
}

// There is no first-time check as in AfterEngineToggle: every toggle sets the flag to true, and
// nothing in this class sets it back.
void LevelScript::BeforeEngineToggle(VehicleController& /*vehicle*/) {
  if (GameplayManager* gm = GameplayManager::instance.Get())
    if (Animator* animator = gm->StartBtnAnimator.Get()) animator->SetBool("GoLeft", true);
}

void LevelScript::AfterEngineToggle(VehicleController& /*vehicle*/) {
  GameplayManager* gm = GameplayManager::instance.Get();
  if (!gm || !gm->TractorInstruction) return;
  // Only the first engine start after getting in opens the next instructions.
  gm->TractorInstruction = false;
  // The flag is already down, so toggling the engine again during the delay starts no second
  // routine.
  StartRoutine(OpenAfterTractorStartInstructions());
}

Routine LevelScript::OpenAfterTractorStartInstructions() {
  // If the count is 2 now and hitching raises it to 3 during the wait, the values differ and the
  // list stays shut; if it is still 2, the list opens.
  const int32_t takenOver = listsTakenOver_;
  co_await Wait(kAfterEngineStartDelay);
  // The level has moved on (hitched, at the field, flying) while we waited: these texts are stale.
  if (listsTakenOver_ != takenOver) co_return;
  if (GameplayManager* gm = GameplayManager::instance.Get()) gm->AfterTractorStartInstructionsBegin();
}

}  // namespace furrow
