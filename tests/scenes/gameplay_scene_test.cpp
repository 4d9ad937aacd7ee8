/*
 * Builds the Gameplay scene in a fresh world from a level number in the store, then checks the
 * objects, fields and buttons that come out of it. Data flows from the store and the level's JSON
 * file through the scene's steps into objects that the tests reach by name or through the static
 * instance members of the scripts. The level has to be stored before the scene starts, and several
 * checks on level content wait a few ticks after that. Play is imitated by clicking buttons and by
 * calling OnTriggerEnter by hand. The last suite repeats a shorter check on each shipped level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "farming/machine_state.h"
#include "farming/suv_script.h"
#include "farming/transporter_things.h"
#include "ads/native_ad_loading_screen.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/machines_to_disable.h"
#include "level/on_farming_complete.h"
#include "vocabulary/save_keys.h"
#include "level/transporter_level.h"
#include "menus/levels_manager.h"
#include "menus/loading_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/diagnostics.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/gameplay_scene.h"
#include "scenes/level_content_builder.h"
#include "scenes/level_file.h"
#include "scenes/loading_screen.h"

using namespace furrow;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The Gameplay scene built the way the game builds it, for the level in "SELECTEDLEVEL".
class GameplaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetStore(&store);
    world.SetDiagnostics(&diagnostics);
    world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AudioSystem>();
    scenes = &world.AddSystem<SceneManager>(world);
  }
  void TearDown() override {
    world.SetStore(nullptr);
  }

  // Writes the level number first, because the steps read it while StartAt runs them. The result
  // is what StartAt returns, and the tests assert it, since everything after it dereferences what
  // the scene built.
  bool Start(int level, std::vector<SceneManager::Step> steps = GameplayScene::Steps()) {
    store.SetInt(keys::SELECTEDLEVEL, level);
    scenes->RegisterScene(GameplayScene::kName, std::move(steps));
    return scenes->StartAt(GameplayScene::kName);
  }
  // Adding a half before the cast rounds to the nearest whole number of ticks: 0.1 s gives 6 and
  // 1.2 s gives 72. Without it, a quotient a hair below 6 would be cut to 5.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Tick(kStep);
  }
  // Loads the level's file again, apart from the scene, so expected values follow the shipped data
  // and need no change here when a level is edited. The number is padded to two digits: index 7
  // becomes /levels/level_07.json, which fits the 32 characters with room left.
  LevelData Level(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "/levels/level_%02d.json", index);
    return LevelFile::Load(FURROW_DATA_DIR + std::string(name));
  }
  bool Click(const char* name) {
    Button* b = Button::Find(world, name);
    return b && b->Click();
  }
  // Relies on Find passing over inactive objects when its second argument is left out; the lookups
  // that must also reach hidden ones pass true. False therefore means hidden or absent.
  bool Active(const char* name) { return world.Find(name) != nullptr; }
  // Climbs the parent links beginning with the object itself, so an object counts as under itself.
  // A null object gives false, and so does a null ancestor, because the loop ends before it would
  // compare a null link.
  static bool Under(const GameObject* o, const GameObject* ancestor) {
    for (const GameObject* p = o; p; p = p->parent())
      if (p == ancestor) return true;
    return false;
  }

  // Declared before the world, which is given their addresses. Members are destroyed in reverse
  // order, so both records outlive the world; moving them below it would leave its diagnostics
  // pointer dangling while it is torn down.
  MemoryStore store;
  DiagnosticsRecord diagnostics;
  World world;
  SceneManager* scenes = nullptr;
};

TEST_F(GameplaySceneTest, ManagerHasEveryFieldOfItsTable) {
  ASSERT_TRUE(Start(0));
  GameplayManager* gm = GameplayManager::instance.Get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->Tractors.size(), 6u) << "one template per catalogue entry";
  // Each row pairs the expected object name with the address of the field, so one loop can test
  // both that the field is filled and that it holds the right object.
  const std::pair<const char*, const Ref<GameObject>*> objects[] = {
      {"Vehicle_MainCanvas", &gm->Vehicle_MainCanvas},
      {"FarmerControls", &gm->FarmerControls},
      {"Vehicle_Canvas", &gm->Vehicle_Canvas},
      {"Vehicle_PlayingButtons", &gm->Vehicle_PlayingButtons},
      {"MissionStartInstructions", &gm->MissionStartInstructions},
      {"PetrolfullingPanel", &gm->PetrolfullingPanel},
      {"PetrolpumpNotEnoughCash", &gm->PetrolpumpNotEnoughCash},
      {"PetrolfillingAnim", &gm->PetrolfillingAnim},
      {"PetrolFillingButtons", &gm->PetrolFillingButtons},
      {"DroneControls", &gm->DroneControls},
      {"ButtonCtrl", &gm->ButtonCtrl},
      {"SteeringCtrl", &gm->SteeringCtrl},
      {"CropsStatsBar", &gm->CropsStatsBar},
      {"PausePanel", &gm->PausePanel},
      {"LevelCompletePanel", &gm->LevelCompletePanel},
      {"Vehicle_Camera", &gm->Vehicle_Camera},
      {"tractorInstantiatePoint", &gm->tractorInstantiatePoint},
      {"PlayerFarmer", &gm->PlayerFarmer},
      {"FarmerCamera", &gm->FarmerCamera},
  };
  for (const auto& [name, ref] : objects) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(ref->Get());
    EXPECT_EQ(ref->Get()->name, name) << "an object held in a field is named after it";
  }
  const std::pair<const char*, const Ref<Text>*> texts[] = {{"StartMissionInstructionsText", &gm->StartMissionInstructionsText},
                                                            {"playerCashText", &gm->playerCashText},
                                                            {"VehicleCashText", &gm->VehicleCashText},
                                                            {"DroneCashText", &gm->DroneCashText}};
  for (const auto& [name, ref] : texts) {
    ASSERT_TRUE(ref->Get()) << name;
    EXPECT_EQ(ref->Get()->gameObject()->name, name);
  }
  ASSERT_TRUE(gm->CropsStatsSlider);
  ASSERT_TRUE(gm->StartBtnAnimator);
  // Every button operation of the manager is bound to a button of that name.
  for (const char* op : {"InstructionsNextBtn", "Pause", "Resume", "Restart", "Home", "Next", "StartCropingBtn",
                         "BuyPetrol", "PetrolPumpCancel", "PetrolPump_WatchAd", "ButtonCtrl", "SteeringCtrl"}) {
    // The true argument lets the search reach inactive objects, which is needed for buttons on
    // panels that are closed when the level starts.
    GameObject* o = world.Find(op, true);
    ASSERT_NE(o, nullptr) << op;
    EXPECT_NE(o->GetComponent<Button>(), nullptr) << op;
  }
}

// No tick is run here, so the tractor has to exist as soon as StartAt returns, and physics has had
// no chance to move it from the start point.
TEST_F(GameplaySceneTest, TractorLevelCreatesTheTractorAtTheStartPoint) {
  // Stored before Start so that the scene finds it. The index counts from zero, so 2 picks the
  // third template.
  store.SetInt(keys::SELECTEDTRACTOR, 2);
  ASSERT_TRUE(Start(0));
  GameplayManager* gm = GameplayManager::instance.Get();
  ASSERT_NE(gm, nullptr);
  GameObject* tractor = gm->CurrentTractor.Get();
  ASSERT_NE(tractor, nullptr);
  EXPECT_LT((tractor->transform.position() - GameplayScene::kTractorStart).Length(), 1e-4f);
  EXPECT_EQ(tractor->tag, "PlayerCollider");
  ASSERT_NE(tractor->GetComponent<Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(tractor->GetComponent<Rigidbody>()->mass, 2500.0f) << "the third catalogue entry";
  ASSERT_NE(tractor->GetComponent<VehicleController>(), nullptr);
  GameObject* hitch = tractor->FindChild("TractorBack");
  ASSERT_NE(hitch, nullptr);
  EXPECT_EQ(hitch->tag, "TractorBack");

  MachineState* machines = tractor->GetComponent<MachineState>();
  ASSERT_NE(machines, nullptr);
  for (const Ref<GameObject>* form : {&machines->Plaining, &machines->Ploughing, &machines->Seeding,
                                      &machines->Watering, &machines->Spraying, &machines->Harvesting}) {
    ASSERT_TRUE(form->Get());
    EXPECT_FALSE((*form)->activeSelf()) << (*form)->name << " is hidden until hitched";
    GameObject* work = (*form)->FindChild("MachineCollider");
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->tag, "Machine");
  }
  EXPECT_FALSE(machines->Trolly->activeSelf());
}

TEST_F(GameplaySceneTest, LevelContentIsTheChosenLevelWithItsLists) {
  ASSERT_TRUE(Start(7));
  Run(0.1f);
  const LevelData data = Level(7);
  LevelScript* script = LevelScript::instance.Get();
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->gameObject()->name, "Level_07");
  EXPECT_EQ(script->StartInstructions, data.StartInstructions);
  EXPECT_EQ(script->AfterMachineDisconnectedInstructions, data.AfterMachineDisconnectedInstructions);
  EXPECT_EQ(script->MaxSliderValue, data.MaxSliderValue);
  EXPECT_FLOAT_EQ(GameplayManager::instance->CropsStatsSlider->maxValue(), static_cast<float>(data.MaxSliderValue));
  ASSERT_TRUE(script->ConnectorTrigger && script->DisConnectorTrigger && script->TractorTrigger &&
              script->TractorParkingTrigger && script->FieldIntroAnimation);
  EXPECT_FALSE(script->ConnectorTrigger->activeSelf());
  EXPECT_FALSE(script->DisConnectorTrigger->activeSelf());
  EXPECT_FALSE(script->TractorParkingTrigger->activeSelf());
  ASSERT_TRUE(OnFarmingComplete::instance);
  EXPECT_TRUE(OnFarmingComplete::instance->ObjectToEnable);
  ASSERT_TRUE(MachinesToDisable::instance);
  EXPECT_TRUE(MachinesToDisable::instance->Harvesting) << "level 8 (index 7) harvests";
  // These instances are static members and not tied to the world of one test, so the checks also
  // catch one left behind by a transport or drone level.
  EXPECT_FALSE(TransporterLevel::instance);
  EXPECT_FALSE(SUVScript::instance);

  // One cell per square metre of the field, each with its trigger on.
  GameObject* field = GameplayManager::instance->Field.Get();
  ASSERT_NE(field, nullptr);
  int cells = 0;
  // Counts children whose name starts with Cell: rfind with position 0 can only match at the
  // front. The field has other children, such as CropsField, which this leaves out.
  for (GameObject* c : field->children())
    if (c->name.rfind("Cell", 0) == 0) {
      ++cells;
      const BoxCollider* box = c->GetComponent<BoxCollider>();
      ASSERT_TRUE(box && box->isTrigger && box->enabled());
    }
  EXPECT_EQ(cells, data.field->cellCount());
  GameObject* crops = field->FindChild("CropsField");
  ASSERT_NE(crops, nullptr);
  EXPECT_EQ(crops->tag, "CropsField");
}

// Walks the whole opening list by clicks. The first text is up after a few ticks, each click but
// the last shows the next one, and the last click closes the panel and brings the farmer's
// controls.
TEST_F(GameplaySceneTest, OpeningListEndsWithTheFarmerOnFoot) {
  ASSERT_TRUE(Start(0));
  Run(0.1f);
  const LevelData data = Level(0);
  EXPECT_TRUE(Active("MissionStartInstructions"));
  EXPECT_EQ(GameplayManager::instance->StartMissionInstructionsText->text, data.StartInstructions[0]);
  // Starts at 1 because entry 0 was checked above. With a list of three texts the loop clicks
  // twice, and the click after it, the third, ends the list.
  for (size_t i = 1; i < data.StartInstructions.size(); ++i) {
    ASSERT_TRUE(Click("InstructionsNextBtn"));
    EXPECT_EQ(GameplayManager::instance->StartMissionInstructionsText->text, data.StartInstructions[i]);
  }
  EXPECT_FALSE(Active("FarmerControls"));
  ASSERT_TRUE(Click("InstructionsNextBtn"));
  EXPECT_TRUE(Active("FarmerControls"));
  EXPECT_FALSE(Active("MissionStartInstructions"));
}

// Level 14 is a drone level. CurrentTractor is still empty right after StartAt and holds the SUV a
// few ticks later, so the order of Start, check and Run matters here.
TEST_F(GameplaySceneTest, DroneLevelBringsTheSuvAndNoTractor) {
  ASSERT_TRUE(Start(14));
  EXPECT_FALSE(GameplayManager::instance->CurrentTractor) << "no tractor before the SUV starts";
  Run(0.1f);
  ASSERT_TRUE(SUVScript::instance);
  GameObject* suv = GameplayManager::instance->CurrentTractor.Get();
  ASSERT_NE(suv, nullptr);
  EXPECT_EQ(suv->name, "SUV");
  EXPECT_EQ(suv->tag, "PlayerCollider");
  // Searches with inactive objects included, so a tractor that was created and merely hidden would
  // fail the test too.
  std::vector<MachineState*> tractors;
  world.FindAll(tractors, true);
  EXPECT_TRUE(tractors.empty()) << "no tractor template was created";
  SUVScript& s = *SUVScript::instance;
  ASSERT_TRUE(s.FlyingDrone && s.StaticDrone && s.DroneCamera && s.DroneAreaColliders);
  EXPECT_FALSE(s.FlyingDrone->activeSelf());
  EXPECT_TRUE(s.StaticDrone->activeSelf());
  EXPECT_FALSE(s.DroneAreaColliders->activeSelf());
  EXPECT_EQ(LevelScript::instance->ConnectorTrigger->name, "ConnectorTrigger") << "the launch pad is the first goal";
  // Its tow bar is what the field's entrance knows a vehicle by.
  GameObject* towBar = suv->FindChild("TractorBack");
  ASSERT_NE(towBar, nullptr);
  EXPECT_EQ(towBar->tag, "TractorBack");
  EXPECT_LT(towBar->transform.localPosition().z, -2.0f) << "at the rear";
}

// The farmer stands on his feet at his origin, his arrow floats clear over his hat, and the
// tractor's driver is the seated figure.
TEST_F(GameplaySceneTest, TheFarmerStandsOnHisFeetUnderHisArrowAndTheDriverSits) {
  ASSERT_TRUE(Start(0));
  Run(0.5f);
  GameObject* farmer = GameplayManager::instance->PlayerFarmer.Get();
  ASSERT_NE(farmer, nullptr);
  EXPECT_NEAR(farmer->transform.position().y, 0.0f, 0.1f);
  GameObject* arrow = farmer->FindChild("PlayerNavigation");
  ASSERT_NE(arrow, nullptr);
  EXPECT_GT(arrow->transform.localPosition().y, 1.92f + 0.3f) << "over the hat";
  GameObject* driver = GameplayManager::instance->CurrentTractor->FindChild("Drivers0");
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(driver->GetComponent<MeshRenderer>()->mesh, "farmer_seated");
}

TEST_F(GameplaySceneTest, TransportLevelMovesTractorAndTrailerToTheirStart) {
  ASSERT_TRUE(Start(3));
  Run(0.1f);
  const LevelData data = Level(3);
  ASSERT_TRUE(TransporterLevel::instance);
  EXPECT_TRUE(TransporterLevel::instance->Transport_Cow);
  GameObject* tractor = GameplayManager::instance->CurrentTractor.Get();
  ASSERT_NE(tractor, nullptr);
  const Vec3 at = tractor->transform.position(), want = data.tractorReposition->position;
  // Only x and z are compared, with half a unit of slack, because the tractor's height may change
  // as it settles on the ground.
  EXPECT_LT(std::hypot(at.x - want.x, at.z - want.z), 0.5f);
  EXPECT_TRUE(MachineState::instance->Trolly->activeInHierarchy()) << "the trailer is shown";
  // Together with the first Run this makes 78 ticks, or 1.3 s, by which time the body must have
  // turned kinematic.
  Run(1.2f);
  EXPECT_TRUE(tractor->GetComponent<Rigidbody>()->isKinematic()) << "settled and frozen until the farmer gets in";
  // The load goes on the trailer when the opening list ends.
  for (size_t i = 0; i < data.StartInstructions.size(); ++i) ASSERT_TRUE(Click("InstructionsNextBtn"));
  ASSERT_TRUE(TransporterThings::instance);
  EXPECT_TRUE(TransporterThings::instance->Cow->activeInHierarchy());
  EXPECT_FALSE(TransporterThings::instance->Milk->activeInHierarchy());
}

// The rear hitch at the field gate plays the fly-over; its end hands over to the field's list.
TEST_F(GameplaySceneTest, FieldGatePlaysTheFlyoverIntoTheFieldInstructions) {
  ASSERT_TRUE(Start(2));
  Run(0.1f);
  const LevelData data = Level(2);
  // The lists share one counter: the opening list is done before anyone reaches the field.
  for (size_t i = 0; i < data.StartInstructions.size(); ++i) ASSERT_TRUE(Click("InstructionsNextBtn"));
  GameObject* tractor = GameplayManager::instance->CurrentTractor.Get();
  ASSERT_NE(tractor, nullptr);
  GameObject* gate = world.Find("FieldInfoTrigger");
  ASSERT_NE(gate, nullptr);
  Collider* hitch = tractor->FindChild("TractorBack")->GetComponent<BoxCollider>();
  // Delivers the trigger event straight to the gate's scripts in place of driving the tractor
  // there. The cast yields null for components that are not behaviours, and those are skipped.
  for (auto& c : gate->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnTriggerEnter(*hitch);
  GameObject* intro = LevelScript::instance->FieldIntroAnimation.Get();
  ASSERT_TRUE(intro->activeSelf());
  EXPECT_FALSE(Active("Vehicle_Camera"));
  // Runs to the time of the last camera key plus a margin of 0.2 s. A last key at 3 s would mean
  // 192 ticks.
  Run(data.flyover.back().time + 0.2f);
  EXPECT_FALSE(intro->activeSelf()) << "the fly-over ended and hid itself";
  EXPECT_TRUE(Active("MissionStartInstructions"));
  // The first text of the field's list shows that the shared counter began again from zero after
  // the opening list.
  EXPECT_EQ(GameplayManager::instance->StartMissionInstructionsText->text, data.FieldIntroInstructions[0]);
}

// The SUV on the launch pad hands over to the drone objects of the level.
TEST_F(GameplaySceneTest, LaunchPadHandsOverToTheDrone) {
  ASSERT_TRUE(Start(5));
  Run(0.1f);
  GameObject* suv = GameplayManager::instance->CurrentTractor.Get();
  ASSERT_NE(suv, nullptr);
  GameObject* pad = LevelScript::instance->ConnectorTrigger.Get();
  pad->SetActive(true);
  for (auto& c : pad->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->OnTriggerEnter(*suv->GetComponent<BoxCollider>());
  SUVScript& s = *SUVScript::instance;
  EXPECT_TRUE(s.FlyingDrone->activeSelf());
  EXPECT_FALSE(s.StaticDrone->activeSelf());
  EXPECT_TRUE(s.DroneCamera->activeSelf());
  EXPECT_TRUE(s.DroneAreaColliders->activeSelf());
  EXPECT_FALSE(suv->activeSelf());
  EXPECT_TRUE(Active("DroneControls"));
  EXPECT_TRUE(Active("CropsStatsBar"));
  GameObject* sprayer = s.FlyingDrone->FindChild("DroneSprayer");
  ASSERT_NE(sprayer, nullptr);
  EXPECT_EQ(sprayer->tag, "Machine");
}

// Every button of the level answers to what it is named after (or, for a held button, to its
// finger going down) and keeps its key role; none is missing and none is unlisted.
TEST_F(GameplaySceneTest, EveryButtonKeepsItsOperationAndKeyRole) {
  using E = Button::Event;
  // A row gives the button's object name, the event that fires it, the operation bound to that
  // event and its key role. Name and operation can differ: NotEnoughCashOk runs PetrolPumpCancel
  // and EngineStartBtn runs ShowDriver. A role may appear on several rows, as Back does on Pause,
  // PetrolPumpCancel and Resume, so the table does not ask for roles to be unique.
  const struct {
    const char* name;
    E event;
    const char* operation;
    Shortcut role;
  } table[] = {
      {"Pause", E::Click, "Pause", Shortcut::Back},
      {"InstructionsNextBtn", E::Click, "InstructionsNextBtn", Shortcut::Submit},
      {"BuyPetrol", E::Click, "BuyPetrol", Shortcut::Submit},
      {"PetrolPumpCancel", E::Click, "PetrolPumpCancel", Shortcut::Back},
      {"PetrolPump_WatchAd", E::Click, "PetrolPump_WatchAd", Shortcut::None},
      {"NotEnoughCashOk", E::Click, "PetrolPumpCancel", Shortcut::Submit},
      {"Resume", E::Click, "Resume", Shortcut::Back},
      {"Restart", E::Click, "Restart", Shortcut::None},
      {"Home", E::Click, "Home", Shortcut::None},
      {"Next", E::Click, "Next", Shortcut::Submit},
      {"ButtonCtrl", E::Click, "ButtonCtrl", Shortcut::None},
      {"SteeringCtrl", E::Click, "SteeringCtrl", Shortcut::None},
      {"StartCropingBtn", E::Click, "StartCropingBtn", Shortcut::None},
      {"ResetBtn", E::Click, "ResetBtn", Shortcut::Reset},
      {"EngineStartBtn", E::Click, "ShowDriver", Shortcut::Engine},
      {"DroneLeftBtn", E::PointerDown, "LeftPressed", Shortcut::Left},
      {"DroneRightBtn", E::PointerDown, "RightPressed", Shortcut::Right},
      {"DroneRaceBtn", E::PointerDown, "RacePressed", Shortcut::Forward},
      {"DroneBreakBtn", E::PointerDown, "BreakPressed", Shortcut::Backward},
      {"SteerLeftBtn", E::PointerDown, "SteerLeftBtn", Shortcut::None},
      {"SteerRightBtn", E::PointerDown, "SteerRightBtn", Shortcut::None},
      {"AccelBtn", E::PointerDown, "AccelBtn", Shortcut::None},
      {"BrakeBtn", E::PointerDown, "BrakeBtn", Shortcut::None},
      {"HandbrakeBtn", E::PointerDown, "HandbrakeBtn", Shortcut::None},
  };
  ASSERT_TRUE(Start(0));
  std::vector<Button*> buttons;
  world.FindAll(buttons, true);
  // Checks run in both directions: the loop fails on a button without a row, and the pass over the
  // table at the end fails on a row whose name was not seen.
  std::set<std::string> seen;
  for (const Button* b : buttons) {
    const std::string& name = b->gameObject()->name;
    SCOPED_TRACE(name);
    const auto* row = std::find_if(std::begin(table), std::end(table), [&](const auto& r) { return name == r.name; });
    ASSERT_NE(row, std::end(table)) << "a button the table does not know";
    EXPECT_TRUE(b->HasOperation(row->operation, row->event));
    EXPECT_EQ(b->shortcut, row->role);
    seen.insert(name);
  }
  for (const auto& r : table) EXPECT_TRUE(seen.count(r.name)) << r.name << " is missing";
}

// The level shows the loading screen every menu shows, native ad included; over a window of any
// shape its panel covers everything, so nothing of the level under it can be reached.
TEST_F(GameplaySceneTest, LoadsBehindTheScreenEveryMenuShows) {
  ASSERT_TRUE(Start(0));
  LoadingManager* loader = LoadingManager::instance.Get();
  ASSERT_NE(loader, nullptr);
  GameObject* panel = loader->LoadingPanel.Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name, "LoadingPanel");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Under(loader->gameObject(), panel)) << "the loader keeps running while its panel is up";
  ASSERT_TRUE(loader->sliderBar);
  EXPECT_TRUE(Under(loader->sliderBar->gameObject(), panel));

  const RectTransform* rect = panel->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  ASSERT_NE(rect->rootCanvas(), nullptr);
  EXPECT_EQ(rect->rootCanvas()->sortingOrder, kLoadingCanvasOrder);
  const Canvas* levelCanvas = world.Find("PanelsCanvas")->GetComponent<Canvas>();
  EXPECT_GT(kLoadingCanvasOrder, levelCanvas->sortingOrder) << "above the pause and level-complete panels";
  ASSERT_NE(panel->GetComponent<Image>(), nullptr);
  // As a raycast target the image takes the pointer over its whole area, so size, order and this
  // flag together are what block the level below.
  EXPECT_TRUE(panel->GetComponent<Image>()->raycastTarget);
  // One usual wide window, one extra wide and one upright, with ratios of about 1.78, 2.37 and
  // 0.56. A panel with a fixed size or fixed ratio would fail on at least one of them.
  for (const Vec2 window : {Vec2{1280, 720}, Vec2{2560, 1080}, Vec2{720, 1280}}) {
    const ScreenRect r = rect->ScreenRectFor(window);
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, window.x);
    EXPECT_FLOAT_EQ(r.height, window.y);
  }

  std::vector<NativeAd_LoadingScreen*> ads;
  world.FindAll(ads, true);
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_TRUE(Under(ads[0]->gameObject(), panel));
  EXPECT_EQ(ads[0]->adNative_Parent.Get(), panel) << "the ad goes on screen only while the panel is up";
  ASSERT_TRUE(ads[0]->adNativePanel);
  EXPECT_FALSE(ads[0]->adNativePanel->activeSelf()) << "hidden until an ad arrives";
}

}  // namespace

namespace {

// Every shipped level builds into a complete content: its points, its vehicle and its field.
TEST(GameplaySceneLevels, EveryShippedLevelBuildsComplete) {
  const std::vector<LevelData> levels = LevelFile::LoadAll(FURROW_DATA_DIR "/levels");
  MemoryStore store;
  DiagnosticsRecord diagnostics;
  for (const LevelData& l : levels) {
    SCOPED_TRACE(l.file);
    store.SetInt(keys::SELECTEDLEVEL, l.index);
    // A new world for each level keeps objects of one from showing up in the next. The store and
    // the diagnostics lie outside the loop and outlive every world that gets their addresses.
    World world;
    world.SetStore(&store);
    world.SetDiagnostics(&diagnostics);
    world.AddSystem<InputSystem>();
    world.AddSystem<PhysicsWorld>();
    // No AudioSystem is added, unlike in the fixture, so the scene also has to build in a world
    // without one.
    SceneManager& scenes = world.AddSystem<SceneManager>(world);
    scenes.RegisterScene(GameplayScene::kName, GameplayScene::Steps());
    ASSERT_TRUE(scenes.StartAt(GameplayScene::kName));
    for (int i = 0; i < 3; ++i) world.Tick(kStep);

    LevelScript* script = LevelScript::instance.Get();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->gameObject()->name, LevelContentBuilder::RootName(l.index));
    EXPECT_TRUE(script->ConnectorTrigger && script->TractorTrigger && script->TractorParkingTrigger);
    // Comparing presence with the level's kind checks both ways: the part must be there for its
    // kind and absent for the others. A drone level, for instance, needs SUVScript and must have
    // neither a disconnecting point nor a transport script.
    EXPECT_EQ(static_cast<bool>(script->DisConnectorTrigger), l.kind == LevelKind::Field);
    EXPECT_EQ(static_cast<bool>(script->TractorReposition), l.kind == LevelKind::Transport);
    EXPECT_EQ(static_cast<bool>(TransporterLevel::instance), l.kind == LevelKind::Transport);
    EXPECT_EQ(static_cast<bool>(SUVScript::instance), l.kind == LevelKind::Drone);
    EXPECT_EQ(static_cast<bool>(script->FieldIntroAnimation), l.field.has_value());
    EXPECT_TRUE(GameplayManager::instance->CurrentTractor) << "a vehicle to drive";
    if (l.field) {
      GameObject* field = GameplayManager::instance->Field.Get();
      ASSERT_NE(field, nullptr);
      // The cells, the field volume and (except under tiles) the ground they lie on.
      const size_t extra = l.field->cell == CellKind::Tile ? 1 : 2;
      // A 2 by 3 field not made of tiles has 6 + 2 = 8 children and one of tiles has 6 + 1 = 7. A
      // new kind of child under the field changes these sums.
      EXPECT_EQ(field->children().size(), static_cast<size_t>(l.field->cellCount()) + extra);
    }
  }
}

}  // namespace
