#include "scenes/gameplay_interface.h"

#include <string>
#include <utility>

#include "camera/arrow_look_at.h"
#include "camera/arrow_look_at_2.h"
#include "drone/drone_mobile_control.h"
#include "farming/driver_state.h"
#include "level/field_progress_count.h"
#include "level/gameplay_manager.h"
#include "level/vehicle_reset.h"
#include "menus/balance_text.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/animator.h"
#include "platform/services/mini_map.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_on_show.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/joystick.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "platform/vehicle/vehicle_dashboard.h"
#include "platform/vehicle/vehicle_input.h"
#include "scenes/ui_builder.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

constexpr Color kPanel = Color::Bytes(25, 40, 30, 220);
constexpr Color kGreen = UiBuilder::kButtonColour;
constexpr Color kOrange = Color::Bytes(230, 140, 30);
constexpr Color kRed = Color::Bytes(190, 50, 40);
constexpr Color kGrey = Color::Bytes(70, 70, 70, 200);
constexpr Color kShade = Color::Bytes(0, 0, 0, 110);
constexpr Color kWhite = Color::White();
// The level's buttons carry smaller labels than the menus'.
constexpr int kButtonFont = 22;
constexpr int kLargeFont = 28;

GameObject* Hidden(GameObject* o) {
  o->SetActive(false);
  return o;
}

// A button bound to a manager operation of its own name; `shortcut` is the key role it answers to.
Button* ManagerButton(GameplayManager& gm, GameObject* parent, const std::string& name, std::string label,
                      const UiRect& rect, void (GameplayManager::*op)(), Color colour,
                      Shortcut shortcut = Shortcut::None) {
  Button* b = UiBuilder::Button(parent, name, std::move(label), rect, UiBuilder::Call(&gm, op), name, colour,
                                kButtonFont);
  b->shortcut = shortcut;
  return b;
}

// A button the driving input reads while it is held (pedals, arrows).
Button* HoldButton(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, const char* label) {
  Button* b = UiBuilder::Button(parent, name, label, UiRect::At(anchor, position, {120, 120}), {}, {}, kGrey,
                                kButtonFont);
  b->AddOnPointerDown(name, [] {});
  b->AddOnPointerUp(name, [] {});
  return b;
}

// A balance in the top-right corner; it follows every payment while shown.
Text* Balance(GameObject* parent, const char* name) {
  Text* t = UiBuilder::Label(parent, name, "0 xp", UiRect::At({1, 1}, {-20, -20}, {220, 50}), kLargeFont);
  t->gameObject()->AddComponent<BalanceText>();
  return t;
}

// A panel over the whole screen (a dimmed shade that takes every press and key from what lies
// under it) with its box at `position`, `size`; returns the box. The shade carries `name`.
GameObject* ModalPanel(GameObject* parent, const std::string& name, Vec2 position, Vec2 size, GameObject*& shade) {
  shade = UiBuilder::Panel(parent, name, UiRect::Fill(), kShade);
  return UiBuilder::Panel(shade, name + "Box", UiRect::Centre(position, size), kPanel);
}

// ---- the HUD -----------------------------------------------------------------------------

// On foot: the stick and the balance.
void FarmerControls(GameplayManager& gm, GameObject* hud) {
  GameObject* controls = Hidden(UiBuilder::Group(hud, "FarmerControls", UiRect::Fill()));
  GameObject* stick = UiBuilder::Panel(controls, "Joystick", UiRect::At({0, 0}, {80, 80}, {200, 200}), kGrey);
  auto* joystick = stick->AddComponent<Joystick>();
  GameObject* knob = UiBuilder::Panel(stick, "JoystickHandle", UiRect::Centre({0, 0}, {80, 80}), kWhite);
  joystick->handle = knob->GetComponent<RectTransform>();
  gm.FarmerControls = controls;
  gm.playerCashText = Balance(controls, "playerCashText");
}

void PauseButton(GameplayManager& gm, GameObject* hud) {
  ManagerButton(gm, hud, "Pause", "II", UiRect::At({1, 1}, {-250, -20}, {90, 60}), &GameplayManager::Pause, kGrey,
                Shortcut::Back);
}

// The field progress bar, shown while a field is worked; it counts whole steps. It sits below
// the top row (pause, balance), so on a narrow window it never reaches under the pause button,
// and a press on it goes to the world behind.
void FieldProgressBar(GameplayManager& gm, GameObject* hud) {
  GameObject* bar = Hidden(UiBuilder::Panel(hud, "CropsStatsBar", UiRect::At({0.5f, 1}, {0, -95}, {520, 48}), kGrey));
  bar->GetComponent<Image>()->raycastTarget = false;
  // The bar's own grey is the background: the slider adds only its fill.
  Slider* slider = UiBuilder::Slider(bar, "CropsStatsSlider", UiRect::Centre({0, 0}, {500, 30}), 0, 1, 0, kOrange,
                                     Color::Clear());
  slider->SetWholeNumbers(true);
  // The count the instructions speak of ("reach 30"), over the bar.
  auto* count = bar->AddComponent<FieldProgressCount>();
  count->bar = slider;
  count->label = UiBuilder::Label(bar, "CropsStatsCount", "", UiRect::Fill(), 24);
  count->label->outline = true;
  gm.CropsStatsBar = bar;
  gm.CropsStatsSlider = slider;
}

// The drone's controls (their buttons belong to the drone); the balance shows with them.
void DroneControls(GameplayManager& gm, GameObject* hud) {
  GameObject* controls = Hidden(UiBuilder::Group(hud, "DroneControls", UiRect::Fill()));
  gm.DroneControls = controls;
  gm.DroneCashText = Balance(controls, "DroneCashText");
  // The drone's four hold buttons: finger down sets the drone's flag, finger up clears it.
  Ref<DroneMobileControl> drone = controls->AddComponent<DroneMobileControl>();
  using Op = void (DroneMobileControl::*)();
  const struct {
    const char* name;
    Vec2 anchor, at;
    const char* label;
    const char *pressed, *released;
    Op down, up;
    Shortcut key;  // the keys and stick directions that hold it
  } buttons[] = {
      {"DroneLeftBtn", {0, 0}, {40, 40}, "<", "LeftPressed", "LeftReleased", &DroneMobileControl::LeftPressed,
       &DroneMobileControl::LeftReleased, Shortcut::Left},
      {"DroneRightBtn", {0, 0}, {180, 40}, ">", "RightPressed", "RightReleased", &DroneMobileControl::RightPressed,
       &DroneMobileControl::RightReleased, Shortcut::Right},
      {"DroneRaceBtn", {1, 0}, {-40, 40}, "GO", "RacePressed", "RaceReleased", &DroneMobileControl::RacePressed,
       &DroneMobileControl::RaceReleased, Shortcut::Forward},
      {"DroneBreakBtn", {1, 0}, {-180, 40}, "BRAKE", "BreakPressed", "BreakReleased",
       &DroneMobileControl::BreakPressed, &DroneMobileControl::BreakReleased, Shortcut::Backward}};
  for (const auto& b : buttons) {
    Button* button = UiBuilder::Button(controls, b.name, b.label, UiRect::At(b.anchor, b.at, {120, 120}), {}, {},
                                       kGrey, kButtonFont);
    button->shortcut = b.key;
    button->AddOnPointerDown(b.pressed, [drone, op = b.down] {
      if (DroneMobileControl* c = drone.Get()) (c->*op)();
    });
    button->AddOnPointerUp(b.released, [drone, op = b.up] {
      if (DroneMobileControl* c = drone.Get()) (c->*op)();
    });
  }
}

// The mini map, with heading markers for the farmer and the vehicle.
void MiniMapPanel(GameObject* hud) {
  GameObject* map = UiBuilder::Panel(hud, "MiniMap", UiRect::At({0, 1}, {20, -20}, {200, 200}), kGrey);
  map->AddComponent<MiniMap>();
  UiBuilder::Group(map, "FarmerHeading", UiRect::Centre({0, 0}, {30, 30}))->AddComponent<ArrowLookAt>();
  UiBuilder::Group(map, "VehicleHeading", UiRect::Centre({0, 0}, {30, 30}))->AddComponent<ArrowLookAt_2>();
}

// ---- driving -----------------------------------------------------------------------------

// The engine button: the first turn of the key seats the driver, and once the engine runs the
// button slides aside ("GoLeft"): up and left, above the steering buttons' row, so on a 4:3
// window it lands neither on the arrows nor on the wheel.
Button* EngineButton(GameplayManager& gm, GameObject* dashboardObject) {
  Button* engine = UiBuilder::Button(dashboardObject, VehicleDashboard::kEngineStartOperation, "START",
                                     UiRect::At({0.5f, 0}, {0, 40}, {150, 90}), {}, {}, kRed, kButtonFont);
  engine->shortcut = Shortcut::Engine;
  // START while the engine is off, STOP while it runs.
  if (auto* dashboard = dashboardObject->GetComponent<VehicleDashboard>()) dashboard->engineCaption = UiBuilder::LabelOf(engine);
  engine->AddOnClick("ShowDriver", [] {
    if (DriverState* d = DriverState::instance.Get()) d->ShowDriver();
  });
  auto* slide = engine->gameObject()->AddComponent<Animator>();
  Ref<RectTransform> rect = engine->gameObject()->GetComponent<RectTransform>();
  slide->applyPose = [rect](const AnimationPose& pose) {
    if (RectTransform* r = rect.Get()) r->anchoredPosition = {pose.position.x, pose.position.y};
  };
  AnimationClip idle("Idle");
  idle.AddKey({0, {0, 40, 0}});
  AnimationClip left("Left");
  left.AddKey({0, {0, 40, 0}}).AddKey({0.4f, {-150, 200, 0}});
  slide->AddClip(std::move(idle));
  slide->AddClip(std::move(left));
  slide->AddParameter("GoLeft", false);
  slide->AddTransition("GoLeft", true, "Left", "Idle");
  gm.StartBtnAnimator = slide;
  return engine;
}

// The buttons shown while driving: pedals and arrows or the wheel, the switch between them, the
// work button and the way out for a stuck vehicle.
void DrivingButtons(GameplayManager& gm, GameObject* mainCanvas) {
  GameObject* playing = Hidden(UiBuilder::Group(mainCanvas, "Vehicle_PlayingButtons", UiRect::Fill()));
  gm.Vehicle_PlayingButtons = playing;
  GameObject* managerObject = gm.gameObject();
  World& w = managerObject->world();
  auto* input = w.CreateObject("VehicleInput", managerObject)->AddComponent<VehicleInput>();
  input->controls = playing;  // keys and the controller drive while the driving buttons are shown
  input->steerLeftButton = HoldButton(playing, VehicleInput::kSteerLeft, {0, 0}, {40, 40}, "<");
  input->steerRightButton = HoldButton(playing, VehicleInput::kSteerRight, {0, 0}, {180, 40}, ">");
  input->accelButton = HoldButton(playing, VehicleInput::kAccel, {1, 0}, {-40, 40}, "GO");
  input->brakeButton = HoldButton(playing, VehicleInput::kBrake, {1, 0}, {-180, 40}, "BRAKE");
  input->handbrakeButton = HoldButton(playing, VehicleInput::kHandbrake, {1, 0}, {-110, 180}, "P");
  GameObject* wheel = UiBuilder::Panel(playing, "SteeringWheel", UiRect::At({0, 0}, {60, 40}, {220, 220}), kGrey);
  auto* steeringWheel = wheel->AddComponent<SteeringWheel>();
  input->steeringWheel = steeringWheel;
  // The interface draws no rotation: the mark on the rim, like the stick's knob, shows the turn.
  steeringWheel->rotateVisual = false;
  GameObject* grip = UiBuilder::Panel(wheel, "SteeringWheelGrip", UiRect::Centre({0, 80}, {50, 50}), kWhite);
  steeringWheel->grip = grip->GetComponent<RectTransform>();
  steeringWheel->gripRadius = 80.0f;

  // One switch shows at a time: the one to the controls not in use.
  const bool arrows = VehicleControlSettings::Of(gm.world()).mode == VehicleControlSettings::Mode::Buttons;
  const UiRect switchRect = UiRect::At({0, 1}, {20, -240}, {160, 56});
  gm.ButtonCtrl =
      ManagerButton(gm, playing, "ButtonCtrl", "ARROWS", switchRect, &GameplayManager::ButtonControls, kGrey)
          ->gameObject();
  gm.SteeringCtrl =
      ManagerButton(gm, playing, "SteeringCtrl", "WHEEL", switchRect, &GameplayManager::SteeringControls, kGrey)
          ->gameObject();
  gm.ButtonCtrl->SetActive(!arrows);
  gm.SteeringCtrl->SetActive(arrows);
  ManagerButton(gm, playing, "StartCropingBtn", "WORK", UiRect::At({1, 0}, {-310, 40}, {120, 90}),
                &GameplayManager::StartCropingBtn, kOrange);

  // A way out for a vehicle on its side or stuck: under the balance, clear of the pedals and pause.
  VehicleReset* reset = w.CreateObject("VehicleReset", managerObject)->AddComponent<VehicleReset>();
  Button* resetBtn = UiBuilder::Button(playing, "ResetBtn", "RESET", UiRect::At({1, 1}, {-20, -85}, {150, 60}),
                                       UiBuilder::Call(reset, &VehicleReset::ResetBtn), "ResetBtn", kOrange,
                                       kButtonFont);
  resetBtn->shortcut = Shortcut::Reset;
  reset->resetButton = resetBtn;
  reset->resetLabel = UiBuilder::LabelOf(resetBtn);
}

// Driving has its own canvas: the dashboard with the engine button, and the driving buttons.
void DrivingCanvas(World& w, GameplayManager& gm) {
  GameObject* vehicleCanvas = Hidden(UiBuilder::Canvas(w, "Vehicle_Canvas", 1));
  gm.Vehicle_Canvas = vehicleCanvas;
  GameObject* mainCanvas = UiBuilder::Group(vehicleCanvas, "Vehicle_MainCanvas", UiRect::Fill());
  gm.Vehicle_MainCanvas = mainCanvas;
  auto* dashboard = mainCanvas->AddComponent<VehicleDashboard>();
  dashboard->engineStartButton = EngineButton(gm, mainCanvas);
  // Over START's first place, below where it slides to, so neither ever covers the other.
  dashboard->speedText = UiBuilder::Label(mainCanvas, "SpeedText", "0", UiRect::At({0.5f, 0}, {-50, 145}, {110, 46}), 30);
  dashboard->gearText = UiBuilder::Label(mainCanvas, "GearText", "N", UiRect::At({0.5f, 0}, {60, 145}, {80, 46}), 30);
  gm.VehicleCashText = Balance(mainCanvas, "VehicleCashText");
  DrivingButtons(gm, mainCanvas);
}

// ---- the panels over the level -------------------------------------------------------------

void InstructionsPanel(GameplayManager& gm, GameObject* top) {
  GameObject* panel =
      Hidden(UiBuilder::Panel(top, object::MissionStartInstructions, UiRect::Centre({0, 40}, {760, 300}), kPanel));
  gm.MissionStartInstructions = panel;
  gm.StartMissionInstructionsText =
      UiBuilder::Label(panel, "StartMissionInstructionsText", "", UiRect::Centre({0, 40}, {700, 180}), kLargeFont);
  ManagerButton(gm, panel, "InstructionsNextBtn", "NEXT", UiRect::At({0.5f, 0}, {0, 20}, {200, 64}),
                &GameplayManager::InstructionsNextBtn, kGreen, Shortcut::Submit);
}

// The refuelling gauge: an orange bar that fills in 2.5 s.
void PetrolGauge(GameplayManager& gm, GameObject* petrol) {
  GameObject* filling = Hidden(UiBuilder::Group(petrol, "PetrolfillingAnim", UiRect::Fill()));
  gm.PetrolfillingAnim = filling;
  Ref<Image> gauge = UiBuilder::ImageObj(filling, "PetrolGauge", UiRect::Centre({0, 0}, {500, 50}), kOrange);
  gauge->type = Image::Type::Filled;
  auto* fillAnim = filling->AddComponent<Animator>();
  fillAnim->applyPose = [gauge](const AnimationPose& pose) {
    if (Image* g = gauge.Get()) g->fillAmount = pose.scale.x;
  };
  AnimationClip fillClip("Refuel");
  fillClip.animatePosition = fillClip.animateRotation = false;
  fillClip.AddKey({0, {}, {}, {0, 1, 1}}).AddKey({2.5f, {}, {}, {1, 1, 1}});
  fillAnim->AddClip(std::move(fillClip));
}

// The petrol pump: choose, then the refuelling gauge or the not-enough-money notice.
void PetrolPanel(GameplayManager& gm, GameObject* top) {
  GameObject* petrol = Hidden(UiBuilder::Panel(top, object::PetrolfullingPanel, UiRect::Centre({0, 0}, {700, 400}), kPanel));
  gm.PetrolfullingPanel = petrol;
  UiBuilder::Label(petrol, "PetrolTitle", "Fill up for 100 xp?", UiRect::At({0.5f, 1}, {0, -30}, {600, 60}), 32);
  GameObject* choices = UiBuilder::Group(petrol, "PetrolFillingButtons", UiRect::Fill());
  gm.PetrolFillingButtons = choices;
  // Enter answers the panel's question (buy); Esc backs out of it.
  ManagerButton(gm, choices, "BuyPetrol", "BUY", UiRect::At({0.5f, 0}, {-220, 40}, {190, 70}),
                &GameplayManager::BuyPetrol, kGreen, Shortcut::Submit);
  ManagerButton(gm, choices, "PetrolPumpCancel", "CANCEL", UiRect::At({0.5f, 0}, {0, 40}, {190, 70}),
                &GameplayManager::PetrolPumpCancel, kRed, Shortcut::Back);
  ManagerButton(gm, choices, "PetrolPump_WatchAd", "WATCH VIDEO", UiRect::At({0.5f, 0}, {220, 40}, {190, 70}),
                &GameplayManager::PetrolPump_WatchAd, kOrange);
  PetrolGauge(gm, petrol);

  GameObject* broke = Hidden(UiBuilder::Group(petrol, "PetrolpumpNotEnoughCash", UiRect::Fill()));
  gm.PetrolpumpNotEnoughCash = broke;
  UiBuilder::Label(broke, "NotEnoughCashText", "Not enough xp for petrol.", UiRect::Centre({0, 30}, {600, 80}),
                   kLargeFont);
  // Its own way out: the choice buttons are gone by now.
  Button* ok = UiBuilder::Button(broke, "NotEnoughCashOk", "OK", UiRect::At({0.5f, 0}, {0, 40}, {190, 70}),
                                 UiBuilder::Call(&gm, &GameplayManager::PetrolPumpCancel), "PetrolPumpCancel", kGreen,
                                 kButtonFont);
  ok->shortcut = Shortcut::Submit;
}

// Pause and level complete cover the whole screen: nothing under them, the Pause button
// included, can be pressed or reached by a key while they are up.
void PausePanel(GameplayManager& gm, GameObject* top) {
  GameObject* shade = nullptr;
  GameObject* box = ModalPanel(top, object::PausePanel, {0, 0}, {600, 420}, shade);
  gm.PausePanel = Hidden(shade);
  UiBuilder::Label(box, "PauseTitle", "Paused", UiRect::At({0.5f, 1}, {0, -30}, {500, 60}), 36);
  Button* resume = ManagerButton(gm, box, "Resume", "RESUME", UiRect::Centre({0, 40}, {240, 70}),
                                &GameplayManager::Resume, kGreen, Shortcut::Back);
  // Keys and the controller find RESUME highlighted, so Enter or A plays on.
  shade->AddComponent<FocusOnShow>()->first = resume->gameObject();
  ManagerButton(gm, box, "Restart", "RESTART", UiRect::Centre({0, -50}, {240, 70}), &GameplayManager::Restart,
                kOrange);
  ManagerButton(gm, box, "Home", "HOME", UiRect::Centre({0, -140}, {240, 70}), &GameplayManager::Home, kGrey);
}

void LevelCompletePanel(GameplayManager& gm, GameObject* top) {
  GameObject* shade = nullptr;
  GameObject* box = ModalPanel(top, object::LevelCompletePanel, {0, 0}, {700, 420}, shade);
  gm.LevelCompletePanel = Hidden(shade);
  gm.LevelCompleteTitle =
      UiBuilder::Label(box, "LevelCompleteTitle", "Level complete!", UiRect::At({0.5f, 1}, {0, -40}, {600, 60}), 40);
  UiBuilder::Label(box, "LevelCompleteReward", "+500 xp", UiRect::At({0.5f, 1}, {0, -110}, {600, 50}), 32, kOrange);
  ManagerButton(gm, box, "Restart", "RESTART", UiRect::At({0.5f, 0}, {-220, 50}, {190, 70}),
                &GameplayManager::Restart, kOrange);
  ManagerButton(gm, box, "Home", "HOME", UiRect::At({0.5f, 0}, {0, 50}, {190, 70}), &GameplayManager::Home, kGrey);
  ManagerButton(gm, box, "Next", "NEXT", UiRect::At({0.5f, 0}, {220, 50}, {190, 70}), &GameplayManager::Next, kGreen,
                Shortcut::Submit);
}

}  // namespace

// Built in drawing order: within a canvas, what comes later draws on top (the mini map last).
void BuildGameplayInterface(World& world, GameplayManager& manager) {
  GameObject* hud = UiBuilder::Canvas(world, "GameplayCanvas", 0);
  FarmerControls(manager, hud);
  PauseButton(manager, hud);
  FieldProgressBar(manager, hud);
  DroneControls(manager, hud);
  DrivingCanvas(world, manager);

  GameObject* top = UiBuilder::Canvas(world, "PanelsCanvas", 5);
  InstructionsPanel(manager, top);
  PetrolPanel(manager, top);
  PausePanel(manager, top);
  LevelCompletePanel(manager, top);
  MiniMapPanel(hud);
}

}  // namespace furrow
