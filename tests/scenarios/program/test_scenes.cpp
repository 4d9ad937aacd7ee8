/*
 * Builds two small scenes from lists of steps and registers them with the scene manager, along
 * with a builder for the object that outlives scene changes. The room's steps share one RoomParts:
 * the first resets it and stores the panel, and the later two hang their controls on that panel,
 * so they throw if it is missing. Click handlers hold Refs and check them on each call, while
 * scene changes go through the SceneManager looked up in the World at the click.
 */
#include "scenarios/program/test_scenes.h"

#include <memory>
#include <string>

#include "scenarios/program/test_mover.h"
#include "scenarios/program/test_trigger_zone.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/app_services.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace furrow {

namespace {

constexpr Color kPanelColour = Color::Bytes(40, 60, 80);
constexpr Color kOffColour = Color::Bytes(255, 255, 255);
constexpr Color kOnColour = Color::Bytes(0, 200, 0);

GameObject* UiObject(World& w, const char* name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, position, size);
  return o;
}

GameObject* MakeCanvas(World& w, const char* name) {
  GameObject* o = w.CreateObject(name);
  o->AddComponent<RectTransform>()->Stretch();
  o->AddComponent<Canvas>();
  return o;
}

Text* Label(World& w, const char* name, GameObject* parent, Vec2 position, const char* text) {
  Text* t = UiObject(w, name, parent, position, {300, 40})->AddComponent<Text>(text);
  t->fontSize = 24;
  return t;
}

Button* MakeButton(World& w, const char* name, GameObject* parent, Vec2 position) {
  GameObject* o = UiObject(w, name, parent, position, {200, 60});
  o->AddComponent<Image>(Color::Bytes(90, 90, 90));
  return o->AddComponent<Button>();
}

// What the room's later steps need from its first ones; made fresh by the first step.
struct RoomParts {
  Ref<GameObject> panel;
};

// Neither scene adds an EventSystem of its own; the only one made here sits on the Keeper, which
// is kept across loads together with its child label.
void BuildKeeper(World& w) {
  GameObject* keeper = w.CreateObject("Keeper");
  keeper->AddComponent<EventSystem>();
  keeper->DontDestroyOnLoad();
  w.CreateObject("KeeperLabel", keeper)->AddComponent<Text>("kept");
}

void BuildRoomCanvas(World& w, RoomParts& parts) {
  GameObject* canvas = MakeCanvas(w, "Canvas");
  GameObject* panel = UiObject(w, "Panel", canvas, {0, 0}, {1000, 600});
  panel->AddComponent<Image>(kPanelColour);
  parts.panel = panel;
}

void BuildRoomControls(World& w, RoomParts& parts) {
  GameObject* panel = parts.panel.Get();
  if (!panel) throw std::logic_error("the room's panel is missing");

  Button* toggle = MakeButton(w, "ToggleButton", panel, {-300, 200});
  Ref<Text> label = Label(w, "Label", toggle->gameObject(), {0, 0}, "Off");
  label->color = kOffColour;
  // The label's text is the state: "Off" turns to "On" in green, and anything else, "On" included,
  // turns to "Off" in white.
  toggle->AddOnClick("ToggleLabel", [label] {
    if (Text* t = label.Get()) {
      const bool on = t->text == "Off";
      t->text = on ? "On" : "Off";
      t->color = on ? kOnColour : kOffColour;
    }
  });

  Button* locked = MakeButton(w, "LockedButton", panel, {0, 200});
  locked->interactable = false;
  // Writes to the toggle's label, so a click that got through the lock would show up there.
  locked->AddOnClick("Locked", [label] {
    if (Text* t = label.Get()) t->text = "a locked button was clicked";
  });

  GameObject* progressObject = UiObject(w, "Progress", panel, {0, 100}, {400, 20});
  Ref<Slider> progress = progressObject->AddComponent<Slider>();
  Button* step = MakeButton(w, "StepButton", panel, {300, 200});
  step->AddOnClick("StepSlider", [progress] {
    if (Slider* s = progress.Get()) s->SetValue(s->value() + 0.25f);
  });

  GameObject* marker = UiObject(w, "HeldMarker", panel, {300, 0}, {40, 40});
  marker->AddComponent<Image>(Color::Bytes(255, 200, 0));
  // Hidden from the start; HoldButton shows it on pointer down and hides it again on pointer up.
  marker->SetActive(false);
  Ref<GameObject> markerRef = marker;
  Button* hold = MakeButton(w, "HoldButton", panel, {-300, 0});
  hold->AddOnPointerDown("HoldStart", [markerRef] {
    if (GameObject* m = markerRef.Get()) m->SetActive(true);
  });
  hold->AddOnPointerUp("HoldEnd", [markerRef] {
    if (GameObject* m = markerRef.Get()) m->SetActive(false);
  });

  // The handler keeps a reference to the World, so the World must outlive the button.
  MakeButton(w, "HallButton", panel, {-300, -200})->AddOnClick("OpenHall", [&w] {
    if (SceneManager* scenes = w.GetSystem<SceneManager>()) scenes->LoadSceneAsync("TestHall");
  });
  MakeButton(w, "QuitButton", panel, {300, -200})->AddOnClick("QuitGame", [&w] { w.appServices().Quit(); });

  // A store read while building: a value set before the first scene is an earlier run's.
  const int visits = w.store().GetInt("TestRoomVisits") + 1;
  // Stored before it is shown, so the label and the store agree: a stored 2 gives "visits 3", and
  // each further build of the room adds one more.
  w.store().SetInt("TestRoomVisits", visits);
  Label(w, "VisitsText", panel, {0, -100}, ("visits " + std::to_string(visits)).c_str());
}

// Needs the panel from the first step but nothing from BuildRoomControls.
void BuildRoomWorld(World& w, RoomParts& parts) {
  GameObject* panel = parts.panel.Get();
  if (!panel) throw std::logic_error("the room's panel is missing");
  Text* zoneText = Label(w, "ZoneText", panel, {0, -50}, "outside");
  GameObject* distanceObject = UiObject(w, "Distance", panel, {0, 50}, {400, 20});
  Slider* distance = distanceObject->AddComponent<Slider>();
  // TestMover writes its z position here, so the slider is full at z = 20, which at the default 4
  // metres a second takes 5 seconds of holding w.
  distance->SetMaxValue(20.0f);

  GameObject* reached = w.CreateObject("ZoneReached");
  reached->SetActive(false);

  GameObject* mover = w.CreateObject("Mover");
  mover->transform.SetPosition({0, 0.5f, 0});
  // Added before TestMover, whose Awake looks the body up on the same object.
  Rigidbody* body = mover->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  mover->AddComponent<BoxCollider>();
  mover->AddComponent<TestMover>()->distance = distance;

  GameObject* zone = w.CreateObject("Zone");
  zone->transform.SetPosition({0, 0.5f, 6.0f});
  BoxCollider* box = zone->AddComponent<BoxCollider>();
  box->isTrigger = true;
  // Centred on the zone's position, this spans z 5 to 7 and x -2 to 2, straight across the mover's
  // path from the origin. The mover's centre gets to z = 5 after 1.25 seconds.
  box->size = {4, 2, 2};
  TestTriggerZone* trigger = zone->AddComponent<TestTriggerZone>();
  // The zone switches this object on and off, so it starts inactive to match the label's
  // "outside".
  trigger->marker = reached;
  trigger->label = zoneText;
}

void BuildHall(World& w) {
  GameObject* canvas = MakeCanvas(w, "Canvas");
  Label(w, "HallTitle", canvas, {0, 200}, "Hall");
  MakeButton(w, "BackButton", canvas, {0, 0})->AddOnClick("OpenRoom", [&w] {
    if (SceneManager* scenes = w.GetSystem<SceneManager>()) scenes->LoadScene("TestRoom");
  });
}

}  // namespace

void RegisterTestScenes(SceneManager& scenes) {
  scenes.SetSurvivorsBuilder(BuildKeeper);
  // The step lambdas outlive this function, so each holds a share of the parts.
  auto parts = std::make_shared<RoomParts>();
  // Order matters: the first step clears the panel left from an earlier visit before it makes a
  // new one, and the others read it.
  scenes.RegisterScene("TestRoom", std::vector<SceneManager::Step>{
                                       [parts](World& w) {
                                         *parts = RoomParts{};
                                         BuildRoomCanvas(w, *parts);
                                       },
                                       [parts](World& w) { BuildRoomControls(w, *parts); },
                                       [parts](World& w) { BuildRoomWorld(w, *parts); },
                                   });
  // These two steps share nothing; the second only adds an empty object.
  scenes.RegisterScene("TestHall", std::vector<SceneManager::Step>{
                                       BuildHall,
                                       [](World& w) { w.CreateObject("HallFloor"); },
                                   });
}

}  // namespace furrow
