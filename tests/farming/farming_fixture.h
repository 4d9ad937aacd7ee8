/*
 * Builds a whole small level in one World and keeps plain pointers to its parts, so that a test
 * can drive the farming scripts and read the outcome directly. BuildLevel comes first: it makes
 * and wires the objects, runs one frame so that the scripts start, and dismisses the opening text.
 * A test then adds cells, passes a collider from Tagged to a trigger's reaction, and calls Step to
 * let timed effects and physics run on. What the reactions changed is read back through gm, level,
 * HitchedField, StandingField and the small queries beside them.
 */
#pragma once
// The smallest level that the farming triggers need: the gameplay manager with its panels, a level
// script with short instruction lists, a tractor with a body and a rear hitch, the six machines in
// both forms, the arrow, the mini map, the chase camera, the load of a transport level and,
// optionally, the SUV and drone of a drone level. Triggers are reached by calling their reactions
// with a collider of the tag wanted; Step() runs frames with real physics.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/tractor_arrow.h"
#include "camera/tractor_navigation.h"
#include "camera/vehicle_camera_config.h"
#include "farming/connector_trigger.h"
#include "farming/disconnector_trigger.h"
#include "farming/harvesting_bush_script.h"
#include "farming/machine_state.h"
#include "farming/plowing_trigger.h"
#include "farming/seeding_bush_script.h"
#include "farming/sounds.h"
#include "farming/spraying_bush_script.h"
#include "farming/suv_script.h"
#include "farming/tile_trigger.h"
#include "farming/tractor_parking_trigger.h"
#include "farming/tractor_trigger.h"
#include "farming/transporter_things.h"
#include "farming/watering_bush_script.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/machines_to_disable.h"
#include "level/on_farming_complete.h"
#include "vocabulary/save_keys.h"
#include "level/transporter_level.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/mini_map.h"
#include "platform/store/memory_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"

namespace furrow::testing {

/// The tractor's own framing, before any machine widens it.
inline constexpr float kOwnDistance = 6.0f;
inline constexpr float kOwnHeight = 2.5f;

/// What kind of level FarmingTest::BuildLevel makes.
struct LevelOptions {
  // Shows the trolley from the start and adds the TransporterLevel and the TractorReposition
  // point.
  bool transport = false;
  bool suv = false;
  // Becomes LevelScript::MaxSliderValue. The allocation test works 80 cells against 1000, so its
  // count stays far short of it.
  int maxSliderValue = 10;
  // Read only when transport is true; without it they change nothing.
  bool cow = false, milk = false, wheat = false;
};

class FarmingTest : public ::testing::Test {
 public:  // open to the tables of cases, which build scenes through it
  using Options = LevelOptions;

  FarmingTest() {
    world.SetStore(&store);
    // A level that brings its own vehicle, so the manager creates no tractor: we place ours.
    store.SetInt(keys::SELECTEDLEVEL, 5);
  }
  // Members are destroyed after this body, so the world is still alive here; detaching the store
  // keeps the world from using it during its own teardown.
  ~FarmingTest() override { world.SetStore(nullptr); }

  /// An object named `name`, shown or hidden.
  GameObject* Obj(const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject* g = world.CreateObject(name, parent);
    g->SetActive(active);
    return g;
  }
  /// A box trigger volume carrying behaviour T.
  template <class T>
  T* Volume(const std::string& name, bool active, const Vec3& at = {}) {
    // The behaviour is added last, when the object already has its place, its switch and its
    // trigger box.
    GameObject* g = Obj(name, active);
    g->transform.SetPosition(at);
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    return g->AddComponent<T>();
  }
  /// A collider with `tag`, to hand to a trigger's reaction (far from everything, so physics
  /// leaves it alone).
  Collider& Tagged(const std::string& tag) {
    GameObject* g = Obj("Toucher" + tag);
    // Each call goes 10 m lower than the one before, the first at y = -1000 and the second at
    // -1010, so the touchers stay clear of each other too.
    g->transform.SetPosition({0, -1000.0f - 10.0f * static_cast<float>(touchers_++), 0});
    g->tag = tag;
    return *g->AddComponent<BoxCollider>();
  }

  /// Field cells in their starting looks, one per kind, placed at `at`.
  Tile_Trigger* TileCell(const Vec3& at) { return Volume<Tile_Trigger>("Tile", true, at); }
  Plowing_Trigger* PlowingCell(const Vec3& at) {
    auto* c = Volume<Plowing_Trigger>("Plowing", true, at);
    c->gameObject()->AddComponent<MeshRenderer>("ploughed_earth")->SetEnabled(false);
    return c;
  }
  Seeding_BushScript* SeedingCell(const Vec3& at) {
    auto* c = Volume<Seeding_BushScript>("Seeding", true, at);
    c->Bush = Obj("Seedling", false, c->gameObject());
    c->Particle = Obj("SeedingEffect", false, c->gameObject());
    return c;
  }
  Watering_BushScript* WateringCell(const Vec3& at) {
    auto* c = Volume<Watering_BushScript>("Watering", true, at);
    auto* growth = Obj("Plant", true, c->gameObject())->AddComponent<Animator>();
    // The plant is visible from the start, but its animation stands still until something enables
    // the Animator.
    growth->SetEnabled(false);
    c->Bush = growth;
    c->Particle = Obj("WateringEffect", false, c->gameObject());
    return c;
  }
  // Starts with the plant shown and the wheat hidden; the timed step after spraying swaps them.
  Spraying_BushScript* SprayingCell(const Vec3& at) {
    auto* c = Volume<Spraying_BushScript>("Spraying", true, at);
    c->Bush = Obj("Plant", true, c->gameObject());
    c->Particle = Obj("SprayEffect", false, c->gameObject());
    c->Wheat = Obj("GrownWheat", false, c->gameObject());
    return c;
  }
  Harvesting_BushScript* HarvestingCell(const Vec3& at) {
    auto* c = Volume<Harvesting_BushScript>("Harvesting", true, at);
    c->Bush = Obj("Stubble", false, c->gameObject());
    c->Wheat = Obj("StandingWheat", true, c->gameObject());
    return c;
  }
  static bool VolumeOn(const Behaviour& cell) { return cell.gameObject()->GetComponent<BoxCollider>()->enabled(); }

  // Call it once per test, before using the pointers declared below. The scripts start in the Step
  // near the end, after all the wiring, so they find their references filled.
  void BuildLevel(const Options& o = {}) {
    world.BeginBuild();
    GameObject* ui = Obj("Ui");
    gm = Obj("GameplayManager")->AddComponent<GameplayManager>();
    gm->Vehicle_MainCanvas = Obj("Vehicle_MainCanvas", false, ui);
    gm->FarmerControls = Obj("FarmerControls", true, ui);
    gm->Vehicle_Canvas = Obj("Vehicle_Canvas", false, ui);
    gm->Vehicle_PlayingButtons = Obj("Vehicle_PlayingButtons", true, ui);
    gm->MissionStartInstructions = Obj("MissionStartInstructions", false, ui);
    gm->StartMissionInstructionsText = Obj("StartMissionInstructionsText", true, gm->MissionStartInstructions.Get())->AddComponent<Text>();
    gm->PetrolfullingPanel = Obj("PetrolfullingPanel", false, ui);
    gm->PetrolpumpNotEnoughCash = Obj("PetrolpumpNotEnoughCash", true, gm->PetrolfullingPanel.Get());
    gm->PetrolfillingAnim = Obj("PetrolfillingAnim", true, gm->PetrolfullingPanel.Get());
    gm->PetrolFillingButtons = Obj("PetrolFillingButtons", false, gm->PetrolfullingPanel.Get());
    gm->DroneControls = Obj("DroneControls", false, ui);
    gm->CropsStatsBar = Obj("CropsStatsBar", false, ui);
    slider = Obj("CropsStatsSlider", true, gm->CropsStatsBar.Get())->AddComponent<Slider>();
    gm->CropsStatsSlider = slider;
    gm->LevelCompletePanel = Obj("LevelCompletePanel", false, ui);
    gm->Vehicle_Camera = Obj("Vehicle_Camera", true);
    camera = gm->Vehicle_Camera->AddComponent<ChaseCamera>();
    gm->tractorInstantiatePoint = Obj("tractorInstantiatePoint");
    gm->PlayerFarmer = Obj("PlayerFarmer");
    gm->FarmerCamera = Obj("FarmerCamera");
    gm->Field = Obj("Field");

    // The tractor: a body that floats (no ground here), its body collider and its rear hitch.
    tractor = Obj("Tractor");
    tractorBody = tractor->AddComponent<Rigidbody>();
    tractorBody->useGravity = false;
    auto* hull = tractor->AddComponent<BoxCollider>();
    hull->size = {2, 2, 4};
    tractor->tag = "PlayerCollider";
    GameObject* back = Obj("TractorBack", true, tractor);
    // The hull is 4 long, so its rear face is at z = -2. The hitch box, 1 deep and centred at
    // -2.5, reaches from -3 to -2 and sits flush behind it.
    back->transform.SetLocalPosition({0, 0, -2.5f});
    back->AddComponent<BoxCollider>()->size = {1, 1, 1};
    // Its own tag lets a trigger tell the hitch from the hull, which carries PlayerCollider.
    back->tag = "TractorBack";
    auto* framing = tractor->AddComponent<VehicleCameraConfig>();
    framing->automaticSizing = false;
    framing->distance = kOwnDistance;
    framing->height = kOwnHeight;
    if (!o.suv) gm->CurrentTractor = tractor;  // the SUV registers itself when it starts

    level = Obj("Level")->AddComponent<LevelScript>();
    // The number of texts sets how often Next has to be pressed. This list has one, so the single
    // press at the end of BuildLevel finishes it; the lists of two also have a step from one text
    // to the next.
    level->StartInstructions = {"start"};
    level->AfterTractorStartInstructions = {"drive"};
    level->AfterMachineConnectedInstructions = {"hitched 1", "hitched 2"};
    level->FieldIntroInstructions = {"intro"};
    level->FarmingCompleteInstructions = {"done 1", "done 2"};
    level->AfterMachineDisconnectedInstructions = {"unhitched 1", "unhitched 2"};
    level->MaxSliderValue = o.maxSliderValue;
    // The four triggers stand 100 m apart, the nearest 100 m from the tractor at the origin, so
    // physics sets none of them off by itself. Only the one for getting in is active at first.
    connector = Volume<Connector_Trigger>("ConnectorTrigger", false, {100, 0, 0});
    disconnector = Volume<Disconnector_Trigger>("DisConnectorTrigger", false, {200, 0, 0});
    gettingIn = Volume<TractorTrigger>("TractorTrigger", true, {300, 0, 0});
    parking = Volume<TractorParking_Trigger>("TractorParkingTrigger", false, {400, 0, 0});
    level->ConnectorTrigger = connector->gameObject();
    level->DisConnectorTrigger = disconnector->gameObject();
    level->TractorTrigger = gettingIn->gameObject();
    level->TractorParkingTrigger = parking->gameObject();
    level->FieldIntroAnimation = Obj("FieldIntroAnimation", false);
    level->DirectionsTowardsField = Obj("DirectionsTowardsField", false);
    level->DirectionsTowardsGarage = Obj("DirectionsTowardsGarage", false);
    if (o.transport) level->TractorReposition = Obj("TractorReposition");
    Obj("OnFarmingComplete")->AddComponent<OnFarmingComplete>();

    machines = Obj("MachineState")->AddComponent<MachineState>();
    standing = Obj("MachinesToDisable")->AddComponent<MachinesToDisable>();
    for (const char* kind : {"Plaining", "Ploughing", "Seeding", "Watering", "Spraying", "Harvesting"}) {
      // The hitched form is a hidden child of the tractor and moves with it; the standing form is
      // a visible object of its own. So at the start all six machines stand and none is hitched.
      HitchedField(kind) = Obj(std::string("Hitched") + kind, false, tractor);
      StandingField(kind) = Obj(std::string("Standing") + kind);
    }
    // The trolley and its body are made in every level, so trollyBody can be used after any build;
    // the option decides only whether the trolley is shown.
    machines->Trolly = Obj("Trolly", o.transport);
    trollyBody = machines->Trolly->AddComponent<Rigidbody>();
    trollyBody->useGravity = false;
    trollyBody->SetKinematic(true);

    sounds = Obj("Sounds")->AddComponent<Sounds>();
    sounds->HighSFX = Obj("HighSFX")->AddComponent<AudioSource>();
    // A hundred samples at 44100 Hz last about 2.3 ms, less than one frame of 16.7 ms. Separate
    // clips let a test tell which of the two was played.
    sounds->MachineConnected = std::make_shared<AudioClip>("connected", std::vector<float>(100, 0.1f), 44100);
    sounds->MachineDetached = std::make_shared<AudioClip>("detached", std::vector<float>(100, 0.1f), 44100);

    arrow = Obj("TractorArrow")->AddComponent<TractorArrow>();
    navigation = Obj("TractorNavigation")->AddComponent<TractorNavigation>();
    navigation->Arrow = Obj("Arrow", false, navigation->gameObject());
    map = Obj("MiniMap")->AddComponent<MiniMap>();

    things = Obj("TransporterThings")->AddComponent<TransporterThings>();
    things->Cow = Obj("Cow", false);
    things->Milk = Obj("Milk", false);
    things->Wheat = Obj("Wheat", false);
    if (o.transport) {
      auto* t = Obj("TransporterLevel")->AddComponent<TransporterLevel>();
      t->Transport_Cow = o.cow;
      t->Transport_Milk = o.milk;
      t->Transport_Wheat = o.wheat;
    }
    if (o.suv) {
      suv = Obj("SUVScript")->AddComponent<SUVScript>();
      suv->SUV = tractor;  // the level's own vehicle stands in our tractor's place
      suv->FlyingDrone = Obj("FlyingDrone", false);
      suv->StaticDrone = Obj("StaticDrone");
      suv->DroneCamera = Obj("DroneCamera", false);
      suv->DroneAreaColliders = Obj("DroneAreaColliders", false);
    }
    world.EndBuild();
    Step();  // starts: the level script registers and shows its first text
    gm->InstructionsNextBtn();  // the opening list ends: the farmer walks
  }

  /// Runs frames of 1/60 s until `seconds` of game time have passed.
  void Step(double seconds = 1.0 / 60.0) {
    // The millionth of a second absorbs rounding in the summed frame times, which could otherwise
    // cost an extra frame. Step(0.05) runs three frames; as the loop checks after the tick, even
    // Step(0) runs one.
    const double until = world.time().time + seconds - 1e-6;
    do world.Tick(1.0f / 60.0f);
    while (world.time().time < until);
  }

  // Reads the object's own switch, not its parents': the slider's object counts as shown even
  // while the CropsStatsBar above it is hidden. An empty reference counts as hidden.
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
  // A kinematic body is not moved by forces, which is how a held tractor is recognised.
  bool Frozen() const { return tractorBody->isKinematic(); }

  // Both accessors return the field itself, so BuildLevel can assign through them. They go through
  // machines and standing, which are null until BuildLevel has made them.
  Ref<GameObject>& HitchedField(const std::string& kind) { return machines->*Member<MachineState>(kind); }
  Ref<GameObject>& StandingField(const std::string& kind) { return standing->*Member<MachinesToDisable>(kind); }

  // Declared before the world, so it is destroyed after it.
  MemoryStore store;
  World world;
  // Members are initialised in the order of declaration, so world must stay above this line.
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  // These pointers refer to objects made in the world and own nothing; they are null until
  // BuildLevel runs, and suv stays null unless that option was set.
  GameplayManager* gm = nullptr;
  LevelScript* level = nullptr;
  MachineState* machines = nullptr;
  MachinesToDisable* standing = nullptr;
  Sounds* sounds = nullptr;
  TractorArrow* arrow = nullptr;
  TractorNavigation* navigation = nullptr;
  MiniMap* map = nullptr;
  ChaseCamera* camera = nullptr;
  TransporterThings* things = nullptr;
  SUVScript* suv = nullptr;
  Connector_Trigger* connector = nullptr;
  Disconnector_Trigger* disconnector = nullptr;
  TractorTrigger* gettingIn = nullptr;
  TractorParking_Trigger* parking = nullptr;
  Slider* slider = nullptr;
  GameObject* tractor = nullptr;
  Rigidbody* tractorBody = nullptr;
  Rigidbody* trollyBody = nullptr;

 private:
  int touchers_ = 0;
  // A pointer to member picks the field, so one table of names serves both MachineState and
  // MachinesToDisable, whose six fields share their names.
  template <class Holder>
  using Field = Ref<GameObject> Holder::*;
  // Any name other than the five tested here yields Harvesting, so a kind must be spelled exactly
  // as in BuildLevel's loop.
  template <class Holder>
  static Field<Holder> Member(const std::string& kind) {
    if (kind == "Plaining") return &Holder::Plaining;
    if (kind == "Ploughing") return &Holder::Ploughing;
    if (kind == "Seeding") return &Holder::Seeding;
    if (kind == "Watering") return &Holder::Watering;
    if (kind == "Spraying") return &Holder::Spraying;
    return &Holder::Harvesting;
  }
};

}  // namespace furrow::testing
