/*
 * Setup runs in two stages: BuildScene creates the objects and fills the manager's fields with
 * nothing started, and StartLevel adds the first tick, which creates the level content and runs
 * its start steps. A test that has to change something before the start calls BuildScene, edits,
 * then ticks by itself. Each LevelSpec becomes a Prefab in LevelsManager::Levels, and the one
 * chosen is reached afterwards through LevelScript::instance. Tests then press the manager's
 * buttons, let time pass with Run, and read the outcome through panelText, shown and frozen.
 */
#pragma once
// The smallest level scene: a gameplay manager with its panels and controls, three tractor
// templates, a levels manager, and level contents built from a short description. The save store
// is a MemoryStore and the diagnostic log is caught line by line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "camera/tractor_arrow.h"
#include "camera/tractor_navigation.h"
#include "camera/vehicle_camera_config.h"
#include "farming/machine_state.h"
#include "farming/suv_script.h"
#include "farming/transporter_things.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/on_farming_complete.h"
#include "vocabulary/save_keys.h"
#include "level/transporter_level.h"
#include "menus/levels_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/animator.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/diagnostics.h"
#include "platform/store/memory_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow::testing {

/// What a level content holds.
struct LevelSpec {
  /// Name of the content's root object, to tell which level was created.
  std::string name = "Level";
  // The letter names the list and the digit the position, so a panel text of "C1" means the second
  // text of afterConnected. Tests count presses from these lengths: three here, two in the other
  // lists.
  std::vector<std::string> start{"S0", "S1", "S2"};
  std::vector<std::string> afterStart{"T0", "T1"};
  std::vector<std::string> afterConnected{"C0", "C1"};
  std::vector<std::string> fieldIntro{"F0", "F1"};
  std::vector<std::string> farmingComplete{"D0", "D1"};
  std::vector<std::string> afterDisconnected{"U0", "U1"};
  int maxSlider = 10;
  /// A transport level: trailer, load, TransporterLevel and a reposition point.
  bool transport = false;
  /// A level with its own vehicle: an SUV and the drone objects.
  bool suv = false;
};

// One frame at 60 frames per second, used for every tick so that waits can be counted in frames.
inline constexpr float kStep = 1.0f / 60.0f;

class LevelTest : public ::testing::Test {
 protected:
  // The world gets its store before any object exists, because the selected level is read from it
  // on the first tick. A fixture that overrides this has to call it first.
  void SetUp() override {
    world.SetStore(&store);
    world.SetDiagnostics(&diagnostics);
  }
  // Detaches the store while the world is still alive, before the members are destroyed.
  void TearDown() override {
    world.SetStore(nullptr);
  }

  /// A named object, hidden when `shown` is false.
  GameObject* Obj(const std::string& name, bool shown = true, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    // During BuildScene this runs before EndBuild, so a hidden object is already inactive when the
    // scene wakes.
    o->SetActive(shown);
    return o;
  }

  /// Tractor template `i`: a body without gravity (so it stays put), a framing, and with
  /// `drivableTractors` a vehicle controller.
  Prefab TractorTemplate(int i) {
    // The flag is copied when the template is made, so drivableTractors has to be set before
    // BuildScene; a later change reaches no tractor.
    return Prefab("Tractor" + std::to_string(i), [drivable = drivableTractors](GameObject& root) {
      auto* body = root.AddComponent<Rigidbody>();
      body->useGravity = false;
      root.AddComponent<VehicleCameraConfig>()->automaticSizing = false;
      if (drivable) root.AddComponent<VehicleController>();
    });
  }

  /// The content of one level, as LevelsManager creates it.
  static Prefab LevelTemplate(const LevelSpec& spec) {
    // The spec is captured by value because the content is created on the first tick, when the
    // vector passed to BuildScene is already gone. A reference would dangle.
    return Prefab(spec.name, [spec](GameObject& root) {
      World& w = root.world();
      auto child = [&](const std::string& name, bool shown) {
        GameObject* o = w.CreateObject(name, &root);
        o->SetActive(shown);
        return o;
      };
      auto* script = root.AddComponent<LevelScript>();
      script->StartInstructions = spec.start;
      script->AfterTractorStartInstructions = spec.afterStart;
      script->AfterMachineConnectedInstructions = spec.afterConnected;
      script->FieldIntroInstructions = spec.fieldIntro;
      script->FarmingCompleteInstructions = spec.farmingComplete;
      script->AfterMachineDisconnectedInstructions = spec.afterDisconnected;
      script->MaxSliderValue = spec.maxSlider;
      // Of the four triggers only TractorTrigger starts shown; the others stay hidden until the
      // level's progress brings them up.
      script->ConnectorTrigger = child("ConnectorTrigger", false);
      script->DisConnectorTrigger = child("DisConnectorTrigger", false);
      script->TractorTrigger = child("TractorTrigger", true);
      script->TractorParkingTrigger = child("TractorParkingTrigger", false);
      script->FieldIntroAnimation = child("FieldIntroAnimation", false);
      script->DirectionsTowardsField = child("DirectionsTowardsField", false);
      script->DirectionsTowardsGarage = child("DirectionsTowardsGarage", false);
      // The two field objects start in opposite states, so finishing the field has to change both
      // of them.
      auto* done = child("OnFarmingComplete", true)->AddComponent<OnFarmingComplete>();
      done->ObjectToEnable = child("FinishedField", false);
      done->ObjectToDisable = child("UnworkedField", true);
      auto* machines = child("MachineState", true)->AddComponent<MachineState>();
      if (spec.transport) {
        // The yaw of 90 degrees differs from the 30 of the instantiate point, so the tractor's
        // angle tells which of the two placed it.
        GameObject* reposition = child("TractorReposition", true);
        reposition->transform.SetPosition(kReposition);
        reposition->transform.SetRotation(Quat::Euler({0, 90, 0}));
        script->TractorReposition = reposition;
        // The trailer starts hidden and kinematic, so a test that finds it shown and free knows
        // the level start did it. Unlike the tractor bodies it keeps gravity, which makes it fall
        // once released.
        GameObject* trolly = child("Trolly", false);
        trolly->transform.SetPosition(kReposition + Vec3{0, 0, -5});
        auto* body = trolly->AddComponent<Rigidbody>();
        body->SetKinematic(true);
        machines->Trolly = trolly;
        // Only the cow is chosen as load, so milk and wheat have to stay hidden.
        child("TransporterLevel", true)->AddComponent<TransporterLevel>()->Transport_Cow = true;
        auto* things = child("TransporterThings", true)->AddComponent<TransporterThings>();
        things->Cow = child("Cow", false);
        things->Milk = child("Milk", false);
        things->Wheat = child("Wheat", false);
      }
      if (spec.suv) {
        GameObject* suv = child("SUV", true);
        auto* body = suv->AddComponent<Rigidbody>();
        body->useGravity = false;
        auto* s = child("SUVScript", true)->AddComponent<SUVScript>();
        s->SUV = suv;
        // Starts with the drone parked: the static one is shown, while the flying one, its camera
        // and its colliders are hidden.
        s->FlyingDrone = child("FlyingDrone", false);
        s->StaticDrone = child("StaticDrone", true);
        s->DroneCamera = child("DroneCamera", false);
        s->DroneAreaColliders = child("DroneAreaColliders", false);
      }
    });
  }

  /// Builds the level scene for the level `levels` describe and wakes it. Nothing has started yet.
  void BuildScene(std::vector<LevelSpec> levels = {LevelSpec{}}) {
    // Nothing wakes until EndBuild, so the references filled in one by one below are all in place
    // by then.
    world.BeginBuild();
    GameObject* managerObject = Obj("GameplayManager");
    gm = managerObject->AddComponent<GameplayManager>();
    for (int i = 0; i < 3; ++i) gm->Tractors.push_back(TractorTemplate(i));
    gm->Vehicle_MainCanvas = Obj("Vehicle_MainCanvas");
    gm->FarmerControls = Obj("FarmerControls", false);
    gm->Vehicle_Canvas = Obj("Vehicle_Canvas");
    gm->Vehicle_PlayingButtons = Obj("Vehicle_PlayingButtons", false);
    GameObject* panel = Obj("MissionStartInstructions", false);
    gm->MissionStartInstructions = panel;
    // The text's own flag is on while its panel is hidden, so opening the panel is enough to make
    // it visible.
    gm->StartMissionInstructionsText = Obj("StartMissionInstructionsText", true, panel)->AddComponent<Text>();
    GameObject* petrol = Obj("PetrolfullingPanel", false);
    gm->PetrolfullingPanel = petrol;
    gm->PetrolpumpNotEnoughCash = Obj("PetrolpumpNotEnoughCash", false, petrol);
    gm->PetrolfillingAnim = Obj("PetrolfillingAnim", false, petrol);
    gm->PetrolFillingButtons = Obj("PetrolFillingButtons", true, petrol);
    gm->DroneControls = Obj("DroneControls", false);
    gm->ButtonCtrl = Obj("ButtonCtrl");
    gm->SteeringCtrl = Obj("SteeringCtrl", false);
    gm->playerCashText = Obj("playerCashText")->AddComponent<Text>();
    gm->VehicleCashText = Obj("VehicleCashText")->AddComponent<Text>();
    gm->DroneCashText = Obj("DroneCashText")->AddComponent<Text>();
    gm->CropsStatsBar = Obj("CropsStatsBar", false);
    gm->CropsStatsSlider = Obj("CropsStatsSlider", true, gm->CropsStatsBar.Get())->AddComponent<Slider>();
    gm->PausePanel = Obj("PausePanel", false);
    gm->LevelCompletePanel = Obj("LevelCompletePanel", false);
    gm->Vehicle_Camera = Obj("Vehicle_Camera");
    GameObject* point = Obj("tractorInstantiatePoint");
    point->transform.SetPosition(kInstantiatePoint);
    point->transform.SetRotation(Quat::Euler({0, 30, 0}));
    gm->tractorInstantiatePoint = point;
    gm->PlayerFarmer = Obj("PlayerFarmer");
    gm->FarmerCamera = Obj("FarmerCamera");
    gm->Field = Obj("Field");
    GameObject* startButton = Obj("StartBtn");
    // The image has to sit on the same object as the animator, because the field introduction test
    // finds it through StartBtnAnimator.
    startButton->AddComponent<Image>();
    gm->StartBtnAnimator = startButton->AddComponent<Animator>();
    GameObject* navigation = Obj("TractorNavigation");
    GameObject* arrow = Obj("Arrow", false, navigation);
    arrow->AddComponent<TractorArrow>();
    navigation->AddComponent<TractorNavigation>()->Arrow = arrow;
    levelsManager = Obj("LevelsManager")->AddComponent<LevelsManager>();
    // The position in this vector is the level number that SELECTEDLEVEL refers to.
    for (const LevelSpec& spec : levels) levelsManager->Levels.push_back(LevelTemplate(spec));
    world.EndBuild();
  }

  /// Builds the scene and runs its first frame: every start step has run.
  void StartLevel(std::vector<LevelSpec> levels = {LevelSpec{}}) {
    BuildScene(std::move(levels));
    // After this one tick the first opening text is on the panel and CurrentTractor is set.
    world.Tick(kStep);
  }

  /// Presses next through the opening list until it ends, as the player does before walking off.
  void EndOpeningList() {
    // The start has already shown the first text, so with three texts the presses show S1, show S2
    // and end the list. The ending press puts the counter back to 0.
    for (size_t i = 0; i < script().StartInstructions.size(); ++i) gm->InstructionsNextBtn();
    ASSERT_EQ(script().InstructionCounter, 0);
  }

  // Rounds to whole frames. 0.9 s divided by the float step comes out just under 54, and a plain
  // cast would run only 53 frames.
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Tick(kStep);
  }

  // Dereferences without a check, so it may be called only once the first tick has created the
  // content.
  LevelScript& script() { return *LevelScript::instance.Get(); }
  const std::string& panelText() { return gm->StartMissionInstructionsText->text; }
  // Looks at the object's own flag, not at its parents: a shown child of a hidden panel still
  // counts as shown. An unset reference counts as hidden.
  bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
  Rigidbody* vehicleBody() { return gm->CurrentTractor ? gm->CurrentTractor->GetComponent<Rigidbody>() : nullptr; }
  // Also false when there is no tractor or no body, so a false result alone doesn't prove that a
  // vehicle is moving freely.
  bool frozen() { return vehicleBody() && vehicleBody()->isKinematic(); }

  // The two placements lie about 45 units apart, so a tractor left at the wrong one can't pass a
  // position check.
  static constexpr Vec3 kInstantiatePoint{10, 0, 20};
  static constexpr Vec3 kReposition{-30, 0, 40};

  bool drivableTractors = false;
  // The order of these members matters. The store and the diagnostics come before the world so
  // that they outlive it, and physics and logLines are references into members declared above
  // them.
  MemoryStore store;
  DiagnosticsRecord diagnostics;
  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  GameplayManager* gm = nullptr;
  LevelsManager* levelsManager = nullptr;
  std::vector<std::string>& logLines = diagnostics.lines;
};

}  // namespace furrow::testing
