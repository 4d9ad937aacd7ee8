#include "scenes/gameplay_scene.h"

#include <memory>
#include <string>

#include "art/sound_synth.h"
#include "camera/arrow_look_at.h"
#include "camera/arrow_look_at_2.h"
#include "camera/player_navigation.h"
#include "camera/tractor_arrow.h"
#include "camera/tractor_navigation.h"
#include "drone/drone_mobile_control.h"
#include "farming/driver_state.h"
#include "farming/sounds.h"
#include "level/gameplay_manager.h"
#include "level/vehicle_reset.h"
#include "menus/levels_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/mini_map.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/character_motor.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/joystick.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "platform/vehicle/vehicle_input.h"
#include "scenes/game_data.h"
#include "scenes/level_content_builder.h"
#include "scenes/loading_screen.h"
#include "scenes/tractor_builder.h"
#include "scenes/tractor_catalog.h"

namespace furrow {

namespace {

constexpr Color kPanel = Color::Bytes(25, 40, 30, 220);
constexpr Color kGreen = Color::Bytes(46, 125, 50);
constexpr Color kOrange = Color::Bytes(230, 140, 30);
constexpr Color kRed = Color::Bytes(190, 50, 40);
constexpr Color kGrey = Color::Bytes(70, 70, 70, 200);
constexpr Color kWhite = Color::White();

// What the later building steps need from the earlier ones.
struct Parts {
  std::vector<std::shared_ptr<const LevelData>> levels;
  std::vector<TractorData> tractors;
  Ref<GameObject> startPoint, farmer, farmerCamera, vehicleCamera;
  Ref<GameplayManager> manager;
};

// ---- small UI builders -------------------------------------------------------------------

GameObject* Ui(World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Place(anchor, position, size);
  return o;
}

GameObject* Fill(World& w, const std::string& name, GameObject* parent) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

GameObject* RootCanvas(World& w, const std::string& name, int order) {
  GameObject* o = Fill(w, name, nullptr);
  o->AddComponent<Canvas>()->sortingOrder = order;
  return o;
}

Text* Label(World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, int fontSize = 24, Color colour = kWhite) {
  GameObject* o = Ui(w, name, parent, anchor, position, size);
  Text* t = o->AddComponent<Text>(text);
  t->fontSize = fontSize;
  t->color = colour;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

GameObject* Panel(World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                  Color colour) {
  GameObject* o = Ui(w, name, parent, anchor, position, size);
  o->AddComponent<Image>(colour);
  return o;
}

// A button named after the operation it runs, with a centred label.
Button* Btn(World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& label, std::function<void()> fn, Color colour = kGreen) {
  GameObject* o = Panel(w, name, parent, anchor, position, size, colour);
  Button* b = o->AddComponent<Button>();
  if (fn) b->AddOnClick(name, std::move(fn));
  if (!label.empty()) Label(w, name + "Label", o, {0.5f, 0.5f}, {0, 0}, size, label, 22);
  return b;
}

// A button bound to a GameplayManager operation; `shortcut` is the key role it answers to.
Button* ManagerBtn(World& w, Parts& p, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                   Vec2 size, const std::string& label, void (GameplayManager::*op)(), Color colour = kGreen,
                   Shortcut shortcut = Shortcut::None) {
  Ref<GameplayManager> gm = p.manager;
  Button* b = Btn(w, name, parent, anchor, position, size, label, [gm, op] {
    if (GameplayManager* m = gm.Get()) (m->*op)();
  }, colour);
  b->shortcut = shortcut;
  return b;
}

// A held button (pedals, arrows): the driving input reads its pressed state.
Button* HoldBtn(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 position, const char* label) {
  Button* b = Btn(w, name, parent, anchor, position, {120, 120}, label, {}, kGrey);
  b->AddOnPointerDown(name, [] {});
  b->AddOnPointerUp(name, [] {});
  return b;
}

// A panel over the whole screen (a dimmed shade that takes every press and key from what lies
// under it) with its box at `position`, `size`; returns the box. The shade carries `name`.
GameObject* ModalPanel(World& w, const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                       GameObject*& shade) {
  shade = Fill(w, name, parent);
  shade->AddComponent<Image>(Color::Bytes(0, 0, 0, 110));
  return Panel(w, name + "Box", shade, {0.5f, 0.5f}, position, size, kPanel);
}

GameObject* Hidden(GameObject* o) {
  o->SetActive(false);
  return o;
}

// ---- the world ---------------------------------------------------------------------------

void BuildWorld(World& w, Parts& p) {
  GameObject* ground = w.CreateObject("Ground");
  ground->AddComponent<GroundCollider>();
  auto* look = ground->AddComponent<MeshRenderer>("ground", Color::Bytes(110, 160, 80));
  look->localBoundsSize = {400, 0.1f, 400};
  look->castShadows = false;

  GameObject* sun = w.CreateObject("Sun");
  sun->transform.SetRotation(Quat::Euler(50, -30, 0));
  auto* light = sun->AddComponent<Light>();
  light->color = Color::Bytes(255, 244, 220);
  light->intensity = 1.1f;

  // The farmyard: a road out of it to the north and a house behind the tractor.
  GameObject* yard = w.CreateObject("Farmyard");
  for (int i = 0; i < 10; ++i) {
    GameObject* road = w.CreateObject("road_tile", yard);
    road->transform.SetPosition({0, 0.01f, 6.0f + 4.0f * i});
    road->AddComponent<MeshRenderer>("road_tile")->castShadows = false;
  }
  GameObject* house = w.CreateObject("Farmhouse", yard);
  house->transform.SetPosition({10, 0, -16});
  house->AddComponent<MeshRenderer>("barn", Color::Bytes(200, 190, 170))->localBoundsSize = {8, 6, 10};

  GameObject* start = w.CreateObject("tractorInstantiatePoint");
  start->transform.SetPosition(GameplayScene::kTractorStart);
  p.startPoint = start;

  GameObject* events = w.CreateObject("EventSystem");
  events->AddComponent<EventSystem>();
}

// ---- the level interface -----------------------------------------------------------------

void BuildInterface(World& w, Parts& p) {
  GameObject* managerObject = w.CreateObject("GameplayManager");
  GameplayManager* gm = managerObject->AddComponent<GameplayManager>();
  p.manager = gm;
  gm->Tractors = TractorBuilder::Prefabs(p.tractors);
  gm->tractorInstantiatePoint = p.startPoint;

  GameObject* hud = RootCanvas(w, "GameplayCanvas", 0);

  // On foot: the stick and the balance.
  GameObject* farmerControls = Hidden(Fill(w, "FarmerControls", hud));
  GameObject* stick = Panel(w, "Joystick", farmerControls, {0, 0}, {80, 80}, {200, 200}, kGrey);
  auto* joystick = stick->AddComponent<Joystick>();
  GameObject* knob = Panel(w, "JoystickHandle", stick, {0.5f, 0.5f}, {0, 0}, {80, 80}, kWhite);
  joystick->handle = knob->GetComponent<RectTransform>();
  gm->FarmerControls = farmerControls;
  gm->playerCashText = Label(w, "playerCashText", farmerControls, {1, 1}, {-20, -20}, {220, 50}, "0 xp", 28);

  ManagerBtn(w, p, "Pause", hud, {1, 1}, {-250, -20}, {90, 60}, "II", &GameplayManager::Pause, kGrey, Shortcut::Back);

  // The field progress bar, shown while a field is worked.
  GameObject* bar = Hidden(Panel(w, "CropsStatsBar", hud, {0.5f, 1}, {0, -20}, {520, 48}, kGrey));
  GameObject* sliderObject = Ui(w, "CropsStatsSlider", bar, {0.5f, 0.5f}, {0, 0}, {500, 30});
  Slider* slider = sliderObject->AddComponent<Slider>();
  GameObject* fill = Panel(w, "CropsStatsFill", sliderObject, {0, 0.5f}, {0, 0}, {500, 30}, kOrange);
  // The fill stretches over the slider's height and grows with the value from the left edge.
  RectTransform* fillRect = fill->GetComponent<RectTransform>();
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {0, 1};
  fillRect->pivot = {0, 0.5f};
  fillRect->anchoredPosition = {0, 0};
  fillRect->sizeDelta = {0, 0};
  slider->fillRect = fillRect;
  slider->SetWholeNumbers(true);
  gm->CropsStatsBar = bar;
  gm->CropsStatsSlider = slider;

  // The drone's controls (their buttons belong to the drone); the balance shows with them.
  GameObject* droneControls = Hidden(Fill(w, "DroneControls", hud));
  gm->DroneControls = droneControls;
  gm->DroneCashText = Label(w, "DroneCashText", droneControls, {1, 1}, {-20, -20}, {220, 50}, "0 xp", 28);
  // The drone's four hold buttons: finger down sets the drone's flag, finger up clears it.
  Ref<DroneMobileControl> drone = droneControls->AddComponent<DroneMobileControl>();
  using Op = void (DroneMobileControl::*)();
  const struct {
    const char* name;
    Vec2 anchor, at;
    const char* label;
    const char *pressed, *released;
    Op down, up;
    Shortcut key;  // the keys and stick directions that hold it
  } droneButtons[] = {
      {"DroneLeftBtn", {0, 0}, {40, 40}, "<", "LeftPressed", "LeftReleased", &DroneMobileControl::LeftPressed,
       &DroneMobileControl::LeftReleased, Shortcut::Left},
      {"DroneRightBtn", {0, 0}, {180, 40}, ">", "RightPressed", "RightReleased", &DroneMobileControl::RightPressed,
       &DroneMobileControl::RightReleased, Shortcut::Right},
      {"DroneRaceBtn", {1, 0}, {-40, 40}, "GO", "RacePressed", "RaceReleased", &DroneMobileControl::RacePressed,
       &DroneMobileControl::RaceReleased, Shortcut::Forward},
      {"DroneBreakBtn", {1, 0}, {-180, 40}, "BRAKE", "BreakPressed", "BreakReleased",
       &DroneMobileControl::BreakPressed, &DroneMobileControl::BreakReleased, Shortcut::Backward}};
  for (const auto& b : droneButtons) {
    Button* button = Btn(w, b.name, droneControls, b.anchor, b.at, {120, 120}, b.label, {}, kGrey);
    button->shortcut = b.key;
    button->AddOnPointerDown(b.pressed, [drone, op = b.down] {
      if (DroneMobileControl* c = drone.Get()) (c->*op)();
    });
    button->AddOnPointerUp(b.released, [drone, op = b.up] {
      if (DroneMobileControl* c = drone.Get()) (c->*op)();
    });
  }

  // Driving: its own canvas, the dashboard with the engine button, and the driving controls.
  GameObject* vehicleCanvas = Hidden(RootCanvas(w, "Vehicle_Canvas", 1));
  gm->Vehicle_Canvas = vehicleCanvas;
  GameObject* mainCanvas = Fill(w, "Vehicle_MainCanvas", vehicleCanvas);
  gm->Vehicle_MainCanvas = mainCanvas;
  auto* dashboard = mainCanvas->AddComponent<VehicleDashboard>();
  Button* engine = Btn(w, VehicleDashboard::kEngineStartOperation, mainCanvas, {0.5f, 0}, {0, 40}, {160, 90},
                       "START", {}, kRed);
  dashboard->engineStartButton = engine;
  engine->shortcut = Shortcut::Engine;
  // The driver takes his seat with the first turn of the key.
  engine->AddOnClick("ShowDriver", [] {
    if (DriverState* d = DriverState::instance.Get()) d->ShowDriver();
  });
  auto* startAnimator = engine->gameObject()->AddComponent<Animator>();
  {
    Ref<RectTransform> rect = engine->gameObject()->GetComponent<RectTransform>();
    startAnimator->applyPose = [rect](const AnimationPose& pose) {
      if (RectTransform* r = rect.Get()) r->anchoredPosition = {pose.position.x, pose.position.y};
    };
    AnimationClip idle("Idle");
    idle.AddKey({0, {0, 40, 0}});
    AnimationClip left("Left");
    left.AddKey({0, {0, 40, 0}}).AddKey({0.4f, {-260, 40, 0}});
    startAnimator->AddClip(std::move(idle));
    startAnimator->AddClip(std::move(left));
    startAnimator->AddParameter("GoLeft", false);
    startAnimator->AddTransition("GoLeft", true, "Left", "Idle");
  }
  gm->StartBtnAnimator = startAnimator;
  // Above where START ends up once it has slid aside, so the two never cover each other.
  dashboard->speedText = Label(w, "SpeedText", mainCanvas, {0.5f, 0}, {-260, 140}, {140, 50}, "0", 30);
  dashboard->gearText = Label(w, "GearText", mainCanvas, {0.5f, 0}, {200, 40}, {80, 50}, "N", 30);
  gm->VehicleCashText = Label(w, "VehicleCashText", mainCanvas, {1, 1}, {-20, -20}, {220, 50}, "0 xp", 28);

  GameObject* playing = Hidden(Fill(w, "Vehicle_PlayingButtons", mainCanvas));
  gm->Vehicle_PlayingButtons = playing;
  GameObject* inputObject = w.CreateObject("VehicleInput", managerObject);
  auto* input = inputObject->AddComponent<VehicleInput>();
  input->controls = playing;  // keys and the controller drive while the driving buttons are shown
  input->steerLeftButton = HoldBtn(w, VehicleInput::kSteerLeft, playing, {0, 0}, {40, 40}, "<");
  input->steerRightButton = HoldBtn(w, VehicleInput::kSteerRight, playing, {0, 0}, {180, 40}, ">");
  input->accelButton = HoldBtn(w, VehicleInput::kAccel, playing, {1, 0}, {-40, 40}, "GO");
  input->brakeButton = HoldBtn(w, VehicleInput::kBrake, playing, {1, 0}, {-180, 40}, "BRAKE");
  input->handbrakeButton = HoldBtn(w, VehicleInput::kHandbrake, playing, {1, 0}, {-110, 180}, "P");
  GameObject* wheel = Panel(w, "SteeringWheel", playing, {0, 0}, {60, 40}, {220, 220}, kGrey);
  input->steeringWheel = wheel->AddComponent<SteeringWheel>();
  const bool arrows = VehicleControlSettings::mode == VehicleControlSettings::Mode::Buttons;
  gm->ButtonCtrl = ManagerBtn(w, p, "ButtonCtrl", playing, {0, 1}, {20, -240}, {160, 56}, "ARROWS",
                              &GameplayManager::ButtonControls, kGrey)->gameObject();
  gm->SteeringCtrl = ManagerBtn(w, p, "SteeringCtrl", playing, {0, 1}, {20, -240}, {160, 56}, "WHEEL",
                                &GameplayManager::SteeringControls, kGrey)->gameObject();
  gm->ButtonCtrl->SetActive(!arrows);
  gm->SteeringCtrl->SetActive(arrows);
  ManagerBtn(w, p, "StartCropingBtn", playing, {1, 0}, {-320, 40}, {130, 90}, "WORK", &GameplayManager::StartCropingBtn,
             kOrange);
  // A way out for a vehicle on its side or stuck: under the balance, clear of the pedals and pause.
  Ref<VehicleReset> reset = w.CreateObject("VehicleReset", managerObject)->AddComponent<VehicleReset>();
  Button* resetBtn = Btn(w, "ResetBtn", playing, {1, 1}, {-20, -85}, {150, 60}, "RESET", [reset] {
    if (VehicleReset* r = reset.Get()) r->ResetBtn();
  }, kOrange);
  resetBtn->shortcut = Shortcut::Reset;
  reset->resetButton = resetBtn;
  reset->resetLabel = resetBtn->gameObject()->FindChild("ResetBtnLabel")->GetComponent<Text>();

  // The instruction panel, over everything else of the level.
  GameObject* top = RootCanvas(w, "PanelsCanvas", 5);
  GameObject* instructions = Hidden(Panel(w, "MissionStartInstructions", top, {0.5f, 0.5f}, {0, 40}, {760, 300}, kPanel));
  gm->MissionStartInstructions = instructions;
  gm->StartMissionInstructionsText =
      Label(w, "StartMissionInstructionsText", instructions, {0.5f, 0.5f}, {0, 40}, {700, 180}, "", 28);
  ManagerBtn(w, p, "InstructionsNextBtn", instructions, {0.5f, 0}, {0, 20}, {200, 64}, "NEXT",
             &GameplayManager::InstructionsNextBtn, kGreen, Shortcut::Submit);

  // The petrol pump: choose, then the refuelling gauge or the not-enough-money notice.
  GameObject* petrol = Hidden(Panel(w, "PetrolfullingPanel", top, {0.5f, 0.5f}, {0, 0}, {700, 400}, kPanel));
  gm->PetrolfullingPanel = petrol;
  Label(w, "PetrolTitle", petrol, {0.5f, 1}, {0, -30}, {600, 60}, "Fill up for 100 xp?", 32);
  GameObject* choices = Fill(w, "PetrolFillingButtons", petrol);
  gm->PetrolFillingButtons = choices;
  // Enter answers the panel's question (buy); Esc backs out of it.
  ManagerBtn(w, p, "BuyPetrol", choices, {0.5f, 0}, {-220, 40}, {190, 70}, "BUY", &GameplayManager::BuyPetrol, kGreen,
             Shortcut::Submit);
  ManagerBtn(w, p, "PetrolPumpCancel", choices, {0.5f, 0}, {0, 40}, {190, 70}, "CANCEL",
             &GameplayManager::PetrolPumpCancel, kRed, Shortcut::Back);
  ManagerBtn(w, p, "PetrolPump_WatchAd", choices, {0.5f, 0}, {220, 40}, {190, 70}, "WATCH VIDEO",
             &GameplayManager::PetrolPump_WatchAd, kOrange);
  GameObject* filling = Hidden(Fill(w, "PetrolfillingAnim", petrol));
  gm->PetrolfillingAnim = filling;
  GameObject* gaugeObject = Panel(w, "PetrolGauge", filling, {0.5f, 0.5f}, {0, 0}, {500, 50}, kOrange);
  Ref<Image> gauge = gaugeObject->GetComponent<Image>();
  gauge->type = Image::Type::Filled;
  auto* fillAnim = filling->AddComponent<Animator>();
  fillAnim->applyPose = [gauge](const AnimationPose& pose) {
    if (Image* g = gauge.Get()) g->fillAmount = pose.scale.x;
  };
  AnimationClip fillClip("Refuel");
  fillClip.animatePosition = fillClip.animateRotation = false;
  fillClip.AddKey({0, {}, {}, {0, 1, 1}}).AddKey({2.5f, {}, {}, {1, 1, 1}});
  fillAnim->AddClip(std::move(fillClip));
  GameObject* broke = Hidden(Fill(w, "PetrolpumpNotEnoughCash", petrol));
  gm->PetrolpumpNotEnoughCash = broke;
  Label(w, "NotEnoughCashText", broke, {0.5f, 0.5f}, {0, 30}, {600, 80}, "Not enough xp for petrol.", 28);
  // Its own way out: the choice buttons are gone by now.
  Ref<GameplayManager> gmRef = p.manager;
  Button* brokeOk = Btn(w, "NotEnoughCashOk", broke, {0.5f, 0}, {0, 40}, {190, 70}, "OK", {});
  brokeOk->AddOnClick("PetrolPumpCancel", [gmRef] {
    if (GameplayManager* m = gmRef.Get()) m->PetrolPumpCancel();
  });
  brokeOk->shortcut = Shortcut::Submit;

  // Pause and level complete cover the whole screen: nothing under them, the Pause button
  // included, can be pressed or reached by a key while they are up.
  GameObject* pauseShade = nullptr;
  GameObject* pause = ModalPanel(w, "PausePanel", top, {0, 0}, {600, 420}, pauseShade);
  gm->PausePanel = Hidden(pauseShade);
  Label(w, "PauseTitle", pause, {0.5f, 1}, {0, -30}, {500, 60}, "Paused", 36);
  ManagerBtn(w, p, "Resume", pause, {0.5f, 0.5f}, {0, 40}, {240, 70}, "RESUME", &GameplayManager::Resume, kGreen,
             Shortcut::Back);
  ManagerBtn(w, p, "Restart", pause, {0.5f, 0.5f}, {0, -50}, {240, 70}, "RESTART", &GameplayManager::Restart, kOrange);
  ManagerBtn(w, p, "Home", pause, {0.5f, 0.5f}, {0, -140}, {240, 70}, "HOME", &GameplayManager::Home, kGrey);

  GameObject* doneShade = nullptr;
  GameObject* done = ModalPanel(w, "LevelCompletePanel", top, {0, 0}, {700, 420}, doneShade);
  gm->LevelCompletePanel = Hidden(doneShade);
  Label(w, "LevelCompleteTitle", done, {0.5f, 1}, {0, -40}, {600, 60}, "Level complete!", 40);
  Label(w, "LevelCompleteReward", done, {0.5f, 1}, {0, -110}, {600, 50}, "+500 xp", 32, kOrange);
  ManagerBtn(w, p, "Restart", done, {0.5f, 0}, {-220, 50}, {190, 70}, "RESTART", &GameplayManager::Restart, kOrange);
  ManagerBtn(w, p, "Home", done, {0.5f, 0}, {0, 50}, {190, 70}, "HOME", &GameplayManager::Home, kGrey);
  ManagerBtn(w, p, "Next", done, {0.5f, 0}, {220, 50}, {190, 70}, "NEXT", &GameplayManager::Next, kGreen,
             Shortcut::Submit);

  // The mini map, with heading markers for the farmer and the vehicle.
  GameObject* map = Panel(w, "MiniMap", hud, {0, 1}, {20, -20}, {200, 200}, kGrey);
  map->AddComponent<MiniMap>();
  GameObject* farmerHeading = Ui(w, "FarmerHeading", map, {0.5f, 0.5f}, {0, 0}, {30, 30});
  farmerHeading->AddComponent<ArrowLookAt>();
  GameObject* vehicleHeading = Ui(w, "VehicleHeading", map, {0.5f, 0.5f}, {0, 0}, {30, 30});
  vehicleHeading->AddComponent<ArrowLookAt_2>();
}

// ---- farmer, cameras, guide arrows -------------------------------------------------------

void BuildPeople(World& w, Parts& p) {
  GameplayManager* gm = p.manager.Get();
  GameObject* farmer = w.CreateObject("PlayerFarmer");
  farmer->tag = "FarmerCollider";
  farmer->transform.SetPosition(GameplayScene::kFarmerStart + Vec3{0, 0.95f, 0});
  farmer->transform.SetRotation(Quat::Euler(0, 60, 0));
  auto* body = farmer->AddComponent<Rigidbody>();
  body->mass = 70;
  body->freezeRotation = true;
  auto* capsule = farmer->AddComponent<CapsuleCollider>();
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  auto* figure = farmer->AddComponent<MeshRenderer>("farmer", Color::Bytes(60, 90, 170));
  figure->localBoundsCenter = {0, 0, 0};
  figure->localBoundsSize = {0.6f, 1.8f, 0.4f};
  auto* motor = farmer->AddComponent<CharacterMotor>();
  if (gm) motor->controls = gm->FarmerControls;  // keys and the stick walk while his controls show
  if (GameObject* stick = w.Find("Joystick", true)) motor->joystick = stick->GetComponent<Joystick>();
  // The walking arrow floats over the farmer's head.
  GameObject* walkArrow = w.CreateObject("PlayerNavigation", farmer);
  walkArrow->transform.SetLocalPosition({0, 1.5f, 0});
  walkArrow->AddComponent<MeshRenderer>("direction_arrow", Color::Bytes(60, 200, 90))->localBoundsSize = {0.6f, 0.1f, 0.8f};
  walkArrow->AddComponent<PlayerNavigation>();
  p.farmer = farmer;

  GameObject* farmerCam = w.CreateObject("FarmerCamera");
  farmerCam->AddComponent<Camera>()->depth = 1;
  farmerCam->AddComponent<FollowCamera>()->target = farmer;
  motor->viewCamera = farmerCam;
  p.farmerCamera = farmerCam;

  GameObject* vehicleCam = Hidden(w.CreateObject("Vehicle_Camera"));
  vehicleCam->AddComponent<Camera>()->depth = 1;
  vehicleCam->AddComponent<ChaseCamera>();
  p.vehicleCamera = vehicleCam;
  // The guide arrow hangs in front of the driver's view and turns towards the next goal.
  GameObject* navigation = w.CreateObject("TractorNavigation", vehicleCam);
  GameObject* arrow = Hidden(w.CreateObject("TractorArrow", navigation));
  arrow->transform.SetLocalPosition({0, -1.4f, 5.0f});
  arrow->AddComponent<MeshRenderer>("direction_arrow", Color::Bytes(250, 210, 40))->localBoundsSize = {0.8f, 0.2f, 1.2f};
  arrow->AddComponent<TractorArrow>();
  navigation->AddComponent<TractorNavigation>()->Arrow = arrow;

  if (gm) {
    gm->PlayerFarmer = farmer;
    gm->FarmerCamera = farmerCam;
    gm->Vehicle_Camera = vehicleCam;
  }
}

// ---- sound, loading, levels --------------------------------------------------------------

AudioSource* Source(World& w, const char* name, GameObject* parent, AudioClipPtr clip, bool loop, float volume) {
  GameObject* o = w.CreateObject(name, parent);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = std::move(clip);
  s->loop = loop;
  s->playOnAwake = loop;
  s->volume = volume;
  return s;
}

void BuildServices(World& w, Parts& p) {
  GameObject* soundsObject = w.CreateObject("Sounds");
  auto* sounds = soundsObject->AddComponent<Sounds>();
  sounds->BgMusic = Source(w, "BgMusic", soundsObject, SoundSynth::MusicLoop(), true, 0.35f);
  sounds->Music = Source(w, "Music", soundsObject, SoundSynth::MusicLoop(), false, 0.5f);
  sounds->LowSFX = Source(w, "LowSFX", soundsObject, SoundSynth::Click(), false, 0.6f);
  sounds->HighSFX = Source(w, "HighSFX", soundsObject, nullptr, false, 1.0f);
  sounds->MachineConnected = SoundSynth::Hitch();
  sounds->MachineDetached = SoundSynth::Unhitch();
  sounds->LevelComplete = SoundSynth::Hitch();
  sounds->OutOfFuel = SoundSynth::Unhitch();

  // The loading screen of every scene, its native ad included; its panel covers the whole screen
  // at any shape of window, so while it is up nothing under it answers.
  BuildLoadingScreen(w);

  GameObject* levelsObject = w.CreateObject("LevelsManager");
  auto* levels = levelsObject->AddComponent<LevelsManager>();
  for (const auto& l : p.levels) levels->Levels.push_back(LevelContentBuilder::PrefabFor(l));
}

}  // namespace

std::vector<SceneManager::Step> GameplayScene::Steps(std::shared_ptr<const GameData> data) {
  auto parts = std::make_shared<Parts>();
  return {
      [parts, data](World& w) {
        *parts = Parts{};
        parts->levels = data->levels;
        parts->tractors = data->tractors;
        BuildWorld(w, *parts);
      },
      [parts](World& w) { BuildInterface(w, *parts); },
      [parts](World& w) { BuildPeople(w, *parts); },
      [parts](World& w) { BuildServices(w, *parts); },
  };
}

std::vector<SceneManager::Step> GameplayScene::Steps() { return Steps(GameData::LoadShipped()); }

}  // namespace furrow
