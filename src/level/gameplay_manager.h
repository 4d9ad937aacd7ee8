#pragma once
// The controller of the level scene: creates the player's tractor, holds the level's user
// interface and the instruction-list flags, and carries out the level's button actions, the two
// field-finished transitions and the level's completion with its reward.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"

namespace furrow {

class Animator;
class GameObject;
class Slider;
class Text;

class GameplayManager : public Behaviour {
 public:
  /// The live manager; set when the object is created.
  static inline Ref<GameplayManager> instance;
  /// What a finished level pays (the ads speak of it too).
  static constexpr int32_t kLevelReward = 500;

  /// One template per tractor, in the garage's order; "SELECTEDTRACTOR" indexes it.
  std::vector<Prefab> Tractors;
  /// The driving user interface with the dashboard.
  Ref<GameObject> Vehicle_MainCanvas;
  /// On-screen controls of the walking farmer.
  Ref<GameObject> FarmerControls;
  /// The canvas carrying the driving interface; hidden during the field introduction.
  Ref<GameObject> Vehicle_Canvas;
  /// The driving controls; hidden whenever the vehicle is frozen for an instruction panel.
  Ref<GameObject> Vehicle_PlayingButtons;
  /// The instruction panel with its next button.
  Ref<GameObject> MissionStartInstructions;
  /// The instruction text inside that panel.
  Ref<Text> StartMissionInstructionsText;
  /// The petrol-pump panel.
  Ref<GameObject> PetrolfullingPanel;
  /// The not-enough-money notice inside the petrol panel.
  Ref<GameObject> PetrolpumpNotEnoughCash;
  /// The refuelling animation inside the petrol panel.
  Ref<GameObject> PetrolfillingAnim;
  /// The petrol panel's buttons (buy, cancel, watch a video).
  Ref<GameObject> PetrolFillingButtons;
  /// The drone's on-screen controls.
  Ref<GameObject> DroneControls;
  /// The button that switches steering to arrow buttons.
  Ref<GameObject> ButtonCtrl;
  /// The button that switches steering to the steering wheel.
  Ref<GameObject> SteeringCtrl;
  /// Balance texts shown with the farmer, driving and drone controls.
  Ref<Text> playerCashText;
  Ref<Text> VehicleCashText;
  Ref<Text> DroneCashText;
  /// The field progress bar; shown while a field is being worked.
  Ref<GameObject> CropsStatsBar;
  /// The pause panel.
  Ref<GameObject> PausePanel;
  /// The level-complete panel.
  Ref<GameObject> LevelCompletePanel;
  /// Its title, which names the level by the player's number (optional).
  Ref<Text> LevelCompleteTitle;
  /// The vehicle camera object.
  Ref<GameObject> Vehicle_Camera;
  /// Where the tractor is created; also the parking place the arrow points at on the way back.
  Ref<GameObject> tractorInstantiatePoint;
  /// The player's vehicle: the created tractor, or the level's own SUV.
  Ref<GameObject> CurrentTractor;
  /// The walking farmer and his camera.
  Ref<GameObject> PlayerFarmer;
  Ref<GameObject> FarmerCamera;
  /// Which instruction list the panel is stepping through.
  bool BoolAfterTractorStartInstruction = false;
  bool BoolAfterMachineConnectedInstruction = false;
  bool BoolAfterMachineDisconnectedInstruction = false;
  bool BoolFieldIntroInstruction = false;
  bool BoolFarmingCompleteInstruction = false;
  /// Set on getting in; consumed by the first engine start after that.
  bool TractorInstruction = false;
  /// The field; the arrow points at it after hitching.
  Ref<GameObject> Field;
  /// Animator of the level's start button ("GoLeft").
  Ref<Animator> StartBtnAnimator;
  /// Field-work effect switch.
  bool isCroping = false;
  /// Field progress: maximum MaxSliderValue, value CropsCounter.
  Ref<Slider> CropsStatsSlider;

  /// Called by the parking volume: unlock at the frontier, pay 500, video ad, panel.
  void LevelComplete();
  /// A field worked by a tractor is finished.
  void CropingComplete();
  /// A field sprayed by the drone is finished.
  void SprayingComplete();
  /// 1.5 s after the first engine start following getting in.
  void AfterTractorStartInstructionsBegin();

  /// Button actions.
  void InstructionsNextBtn();
  /// Stops the clock and shows the pause panel; does nothing once the level is complete or while
  /// a scene is loading.
  void Pause();
  void Resume();
  void Restart();
  void Home();
  void Next();
  void StartCropingBtn();
  void BuyPetrol();
  void PetrolPumpCancel();
  void PetrolPump_WatchAd();
  void ButtonControls();
  void SteeringControls();
  /// End of the refuelling animation: closes the petrol panel and hands the vehicle back.
  void PetrolFillingComplete();

  void Awake() override;
  void Start() override;

 private:
  void CreateTractor();
  bool CanPause() const;
  void WirePetrolAnimationEnd();
  Routine FinishRefuellingAfter(float seconds);

  bool petrolEndWired_ = false;
};

}  // namespace furrow
