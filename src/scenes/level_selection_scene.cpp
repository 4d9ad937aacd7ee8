#include "scenes/level_selection_scene.h"

#include <string>

#include "menus/button_script.h"
#include "menus/missions_manager.h"
#include "menus/type_writer_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game_data.h"
#include "scenes/loading_screen.h"
#include "scenes/ui_builder.h"

namespace furrow {

namespace {

constexpr int kColumns = 5;
constexpr float kPitch = 112.0f;
constexpr float kButtonSize = 98.0f;
constexpr Color kBackground = Color::Bytes(44, 78, 40);
constexpr Color kBadge = Color::Bytes(32, 44, 30);
constexpr Color kPanel = Color::Bytes(0, 0, 0, 150);
constexpr Color kBack = Color::Bytes(150, 60, 40);

// A level button: its plate `img` carries the lock tint, the dark badge on it keeps the label
// `txt` readable in every tint. Clicking chooses the level, then restarts the objective panel
// so it types the new choice.
void BuildLevelButton(GameObject* grid, MissionsManager* missions, GameObject* objective, int index) {
  const int row = index / kColumns;
  const int col = index % kColumns;
  const std::string name = "Levels" + std::to_string(index);
  GameObject* o =
      UiBuilder::Group(grid, name, UiRect::At({0, 1}, {col * kPitch, -row * kPitch}, {kButtonSize, kButtonSize}));
  auto* img = o->AddComponent<Image>(Color::White());
  auto* btn = o->AddComponent<Button>();
  btn->AddOnClick("SelectLevel", [ref = Ref<MissionsManager>(missions), index] {
    if (MissionsManager* m = ref.Get()) m->SelectLevel(index);
  });
  btn->AddOnClick("ShowLevelObjective", [panel = Ref<GameObject>(objective)] {
    if (!panel) return;
    panel->SetActive(false);
    panel->SetActive(true);
  });
  GameObject* badge = UiBuilder::Panel(o, name + "Badge", UiRect::Span({0, 0}, {1, 1}, 9), kBadge);
  badge->GetComponent<Image>()->raycastTarget = false;
  Text* txt = UiBuilder::Label(badge, name + "Label", std::to_string(index + 1), UiRect::Fill(), 40);
  txt->outline = true;

  auto* script = o->AddComponent<ButtonScript>();
  script->Btn = btn;
  script->img = img;
  script->txt = txt;
  missions->Levels.emplace_back(o);
}

GameObject* BuildObjectivePanel(World& world, GameObject* canvas, const std::vector<std::string>& descriptions) {
  GameObject* panel = UiBuilder::Panel(canvas, "LevelObjectivePanel", UiRect::Centre({330, 20}, {540, 440}), kPanel);
  UiBuilder::Label(panel, "LevelCaption", "LEVEL", UiRect::At({0.5f, 1}, {-45, -45}, {160, 60}), 40);
  auto* typer = panel->AddComponent<TypeWriterEffects>();
  typer->LevelNumberTxt = UiBuilder::Label(panel, "LevelNumberTxt", "", UiRect::At({0.5f, 1}, {85, -45}, {100, 60}), 44,
                                           Color::Bytes(255, 235, 4));
  UiBuilder::Label(panel, "ObjectiveCaption", "OBJECTIVE", UiRect::At({0.5f, 1}, {0, -110}, {480, 40}), 26,
                   Color::Bytes(200, 220, 200));
  typer->LevelObjectiveText = UiBuilder::Label(panel, "LevelObjectiveText", "", UiRect::Span({0, 0}, {1, 0.72f}, 24),
                                               28, Color::White(), TextAnchor::UpperLeft);
  typer->LevelsDescription = descriptions;
  typer->efxSource = UiBuilder::Sound(world, panel, "efxSource", nullptr);
  typer->typeSound1 = UiBuilder::Tone("type_tick_1", 1500.0f, 0.025f);
  typer->typeSound2 = UiBuilder::Tone("type_tick_2", 1150.0f, 0.03f);
  panel->SetActive(false);  // shown, and typed, once a level is chosen
  return panel;
}

void BuildBackground(World& world) {
  world.CreateObject("LevelSelectionCamera")->AddComponent<Camera>()->clearColor = kBackground;
  UiBuilder::EventSystem(world);
  GameObject* canvas = UiBuilder::Canvas(world, "LevelSelectionBackground", 0);
  UiBuilder::Panel(canvas, "LevelSelectionBG", UiRect::Fill(), kBackground);
  UiBuilder::Label(canvas, "LevelSelectionTitle", "SELECT LEVEL", UiRect::At({0.5f, 1}, {0, -50}, {700, 80}), 56);
}

// The controller with its level buttons, the objective panel and the next and back buttons.
void BuildChooser(World& world, const std::vector<std::string>& descriptions) {
  GameObject* canvas = UiBuilder::Canvas(world, "LevelSelectionCanvas", 1);
  GameObject* holder = world.CreateObject("MissionsManager");
  auto* missions = holder->AddComponent<MissionsManager>();
  GameObject* objective = BuildObjectivePanel(world, canvas, descriptions);

  const int rows = (static_cast<int>(descriptions.size()) + kColumns - 1) / kColumns;
  GameObject* grid =
      UiBuilder::Group(canvas, "LevelsGrid", UiRect::Centre({-270, -30}, {kColumns * kPitch, rows * kPitch}));
  for (int i = 0; i < static_cast<int>(descriptions.size()); ++i) BuildLevelButton(grid, missions, objective, i);

  Button* next =
      UiBuilder::Button(canvas, "NextBtn", "PLAY", UiRect::Centre({330, -270}, {300, 80}),
                        UiBuilder::Call(missions, &MissionsManager::Next), "Next", UiBuilder::kButtonColour, 36);
  next->shortcut = Shortcut::Submit;  // shown once a level is chosen
  next->gameObject()->SetActive(false);
  missions->NextBtn = next->gameObject();
  UiBuilder::Button(canvas, "BackToGarage", "BACK", UiRect::At({0, 1}, {40, -40}, {200, 64}),
                    UiBuilder::Call(missions, &MissionsManager::BackToGarage), "BackToGarage", kBack)
      ->shortcut = Shortcut::Back;
}

}  // namespace

std::vector<SceneManager::Step> LevelSelectionSceneSteps(std::shared_ptr<const GameData> data) {
  return {BuildBackground,
          [data](World& world) {
            std::vector<std::string> descriptions;
            for (const auto& level : data->levels) descriptions.push_back(level->description);
            BuildChooser(world, descriptions);
          },
          [](World& world) { BuildLoadingScreen(world); }};
}

std::vector<SceneManager::Step> LevelSelectionSceneSteps() { return LevelSelectionSceneSteps(GameData::LoadShipped()); }

void BuildLevelSelection(World& world, const std::vector<std::string>& descriptions) {
  BuildBackground(world);
  BuildChooser(world, descriptions);
  BuildLoadingScreen(world);
}

void BuildLevelSelectionScene(World& world) {
  for (const SceneManager::Step& step : LevelSelectionSceneSteps()) step(world);
}

}  // namespace furrow
