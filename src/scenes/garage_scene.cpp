#include "scenes/garage_scene.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "camera/drag_mouse_orbit_automated.h"
#include "menus/vehicle_selection.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/game_data.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_backdrop.h"
#include "scenes/ui_builder.h"

namespace furrow {

namespace {

constexpr Color kPanel = Color::Bytes(0, 0, 0, 150);
constexpr Color kDialog = Color::Bytes(245, 240, 225, 250);
constexpr Color kDark = Color::Bytes(40, 40, 40);
constexpr Color kBack = Color::Bytes(150, 60, 40);
constexpr Color kGold = Color::Bytes(200, 150, 20);

// The stand in front of the camera; the displayed tractor is placed at its spawn point.
GameObject* BuildStand(World& world) {
  const Vec3 eye{0, 2.6f, -7.5f}, lookAt{0, 1.0f, 0};
  GameObject* cam = BuildMenuBackdrop(world, eye, lookAt);
  // The camera circles the stand slowly and a drag off the buttons swings it round the tractor.
  GameObject* target = world.CreateObject("Cam Target");
  target->transform.SetPosition(lookAt);
  auto* orbit = cam->AddComponent<DragMouseOrbitAutomated>();
  orbit->target = target;
  orbit->distance = Distance(eye, lookAt);  // starts where the backdrop put it
  GameObject* stand = world.CreateObject("Stand");
  stand->AddComponent<MeshRenderer>("cylinder", Color::Bytes(90, 90, 95));
  stand->transform.SetLocalScale({6.0f, 0.2f, 6.0f});
  GameObject* spawn = world.CreateObject("SpawnPoint");
  spawn->transform.SetPositionAndRotation({0, 0.2f, 0}, Quat::Euler(0, 145, 0));
  return spawn;
}

// A stat row: a caption and a 0..1 bar.
Slider* StatBar(GameObject* box, const char* name, const char* caption, float y) {
  UiBuilder::Label(box, std::string(name) + "Caption", caption, UiRect::At({0, 1}, {16, y}, {160, 34}), 22,
                   Color::White(), TextAnchor::MiddleLeft);
  return UiBuilder::Slider(box, name, UiRect::At({0, 1}, {176, y - 5}, {158, 22}), 0, 1, 0);
}

// A message box over a dimmed screen, closed by its OK button.
GameObject* MessagePanel(GameObject* canvas, const char* name, const char* message, const char* okName,
                         std::function<void()> ok) {
  GameObject* shade = UiBuilder::Panel(canvas, name, UiRect::Fill(), kPanel);
  GameObject* box = UiBuilder::Panel(shade, std::string(name) + "Box", UiRect::Centre({0, 0}, {560, 300}), kDialog);
  UiBuilder::Label(box, std::string(name) + "Text", message, UiRect::Centre({0, 50}, {500, 140}), 30, kDark);
  UiBuilder::Button(box, okName, "OK", UiRect::Centre({0, -90}, {200, 70}), std::move(ok), okName)->shortcut =
      Shortcut::Submit;
  shade->SetActive(false);
  return shade;
}

// The controller with every panel and button; the displayed tractor stands at `spawn`.
void BuildSelection(World& world, const std::vector<TractorData>& tractors, GameObject* spawn) {
  if (tractors.empty()) throw std::runtime_error("the garage needs at least one tractor");
  if (!spawn) throw std::logic_error("the garage's stand was not built before its controls");
  UiBuilder::EventSystem(world);

  GameObject* holder = world.CreateObject("VehicleSelection");
  auto* garage = holder->AddComponent<VehicleSelection>();
  garage->BtnClick = UiBuilder::Sound(world, holder, "BtnClick", UiBuilder::Tone(world, "click", 880.0f, 0.06f));
  garage->SpawnPoint = spawn;
  for (const TractorData& t : tractors) {
    garage->Cars.push_back(TractorDisplayPrefab(t));
    garage->Price.push_back(t.price);
    garage->Name.push_back(t.name);
    garage->SpeedValue.push_back(t.Speed);
    garage->AccelerationValue.push_back(t.Acceleration);
    garage->HandleValue.push_back(t.Handle);
    garage->GripValue.push_back(t.Grip);
  }

  GameObject* canvas = UiBuilder::Canvas(world, "GarageCanvas", 0);
  GameObject* main = UiBuilder::Group(canvas, "MainSelectionPanel", UiRect::Fill());
  garage->MainSelectionPanel = main;
  UiBuilder::Label(main, "GarageTitle", "GARAGE", UiRect::At({0.5f, 1}, {0, -18}, {500, 70}), 52);
  GameObject* strip =
      UiBuilder::Panel(main, "EarningStrip", UiRect::At({1, 1}, {-30, -25}, {280, 60}), Color::Bytes(0, 0, 0, 140));
  garage->EarningText = UiBuilder::Label(strip, "EarningText", "", UiRect::Span({0.08f, 0}, {1, 1}), 30, Color::White(),
                                         TextAnchor::MiddleLeft);
  // Name and price on a dark plate of their own, readable whatever colour the tractor behind is.
  GameObject* plate = UiBuilder::Panel(main, "NamePlate", UiRect::At({0.5f, 1}, {0, -98}, {560, 112}),
                                       Color::Bytes(15, 20, 15, 215));
  garage->NameText = UiBuilder::Label(plate, "NameText", "", UiRect::At({0.5f, 1}, {0, -6}, {540, 56}), 40,
                                      Color::Bytes(255, 235, 4));
  garage->PriceText = UiBuilder::Label(plate, "PriceText", "", UiRect::At({0.5f, 0}, {0, 6}, {540, 44}), 30);

  GameObject* stats = UiBuilder::Panel(main, "StatsBox", UiRect::At({0, 0.5f}, {30, 0}, {350, 210}), kPanel);
  garage->Speed = StatBar(stats, "Speed", "SPEED", -20);
  garage->Acceleration = StatBar(stats, "Acceleration", "ACCELERATION", -70);
  garage->Handle = StatBar(stats, "Handle", "HANDLING", -120);
  garage->Grip = StatBar(stats, "Grip", "GRIP", -170);

  Button* left = UiBuilder::Button(main, "LeftBtn", "<", UiRect::Centre({-120, -40}, {90, 90}),
                                   UiBuilder::Call(garage, &VehicleSelection::LeftBtnFun), "LeftBtnFun",
                                   UiBuilder::kButtonColour, 48);
  Button* right = UiBuilder::Button(main, "RightBtn", ">", UiRect::Centre({120, -40}, {90, 90}),
                                    UiBuilder::Call(garage, &VehicleSelection::RightBtnFun), "RightBtnFun",
                                    UiBuilder::kButtonColour, 48);
  // Pressed again and again to browse: a key or the controller stays on them, never on SELECT.
  left->keepsFocus = right->keepsFocus = true;
  garage->LeftBtn = left->gameObject();
  garage->RightBtn = right->gameObject();
  right->gameObject()->SetActive(tractors.size() > 1);

  // BUY and SELECT stand side by side, never on one spot: buying shows SELECT, and a second click
  // where BUY was must not take the tractor and leave. The row stands above the toasts' strip,
  // so "Not Enough Cash" never covers a button.
  const Vec2 bottom{0.5f, 0};
  constexpr float kRow = 130;
  Button* buy = UiBuilder::Button(main, "buyBtn", "BUY", UiRect::At(bottom, {135, kRow}, {250, 80}),
                                  UiBuilder::Call(garage, &VehicleSelection::BuyBtn), "BuyBtn", kGold, 34);
  Button* select = UiBuilder::Button(main, "selectbtn", "SELECT", UiRect::At(bottom, {-135, kRow}, {250, 80}),
                                     UiBuilder::Call(garage, &VehicleSelection::SelectBtn), "SelectBtn",
                                     UiBuilder::kButtonColour, 34);
  // Tuning has no operation yet: the button only shows which tractors could be tuned. It shows
  // with SELECT, for owned tractors, in the place BUY has for the others.
  Button* tune = UiBuilder::Button(main, "TuneButton", "TUNE", UiRect::At(bottom, {135, kRow}, {250, 80}), nullptr, "",
                                   Color::Bytes(60, 90, 160));
  // Enter takes the shown tractor; buying stays a deliberate choice.
  select->shortcut = Shortcut::Submit;
  buy->gameObject()->SetActive(false);  // tractor 0, shown first, is always owned
  garage->buyBtn = buy->gameObject();
  garage->selectbtn = select->gameObject();
  garage->TuneButton = tune->gameObject();
  UiBuilder::Button(main, "BackToMain", "BACK", UiRect::At({0, 1}, {40, -40}, {200, 64}),
                    UiBuilder::Call(garage, &VehicleSelection::BackToMain), "BackToMain", kBack)
      ->shortcut = Shortcut::Back;
  // A row above BUY and TUNE at the right edge: beside them it would meet TUNE on a 5:4 window.
  UiBuilder::Button(main, "FreeCashVideo", "FREE CASH", UiRect::At({1, 0}, {-40, kRow + 100}, {240, 64}),
                    UiBuilder::Call(garage, &VehicleSelection::FreeCashVideo), "FreeCashVideo", kGold);

  garage->WarningPanel =
      MessagePanel(canvas, "WarningPanel", "Not enough xp for this tractor.", "InsufficeintCashOkButton",
                   UiBuilder::Call(garage, &VehicleSelection::InsufficeintCashOkButton));
  garage->UnlockSuccessfullInfo =
      MessagePanel(canvas, "UnlockSuccessfullInfo", "Tractor unlocked!", "InfoPanelOkButton",
                   UiBuilder::Call(garage, &VehicleSelection::InfoPanelOkButton));
}

}  // namespace

std::vector<SceneManager::Step> GarageSceneSteps(std::shared_ptr<const GameData> data) {
  // The stand made by the first slice, for the second.
  auto stand = std::make_shared<Ref<GameObject>>();
  return {[stand](World& world) { *stand = BuildStand(world); },
          [stand, data](World& world) { BuildSelection(world, data->tractors, stand->Get()); },
          [](World& world) { BuildLoadingScreen(world); }};
}

std::vector<SceneManager::Step> GarageSceneSteps() { return GarageSceneSteps(GameData::LoadShipped()); }

void BuildGarage(World& world, const std::vector<TractorData>& tractors) {
  if (tractors.empty()) throw std::runtime_error("the garage needs at least one tractor");
  BuildSelection(world, tractors, BuildStand(world));
  BuildLoadingScreen(world);
}

void BuildGarageScene(World& world) {
  for (const SceneManager::Step& step : GarageSceneSteps()) step(world);
}

}  // namespace furrow
