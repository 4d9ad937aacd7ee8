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
constexpr Vec2 kPitch{120, 106};
constexpr Vec2 kButtonSize{112, 98};
// The grid stands on the left, the level's card fills the rest; both keep clear of the title
// above and of the window's bottom edge (the canvas itself keeps out of the banner's strip).
constexpr float kTop = 110, kBottom = 30, kSide = 30, kGap = 30;
constexpr float kGridWidth = (kColumns - 1) * kPitch.x + kButtonSize.x;
constexpr Color kBackground = Color::Bytes(44, 78, 40);
constexpr Color kBadge = Color::Bytes(32, 44, 30);
constexpr Color kPanel = Color::Bytes(0, 0, 0, 150);
constexpr Color kBack = Color::Bytes(150, 60, 40);
constexpr Color kLockMetal = Color::Bytes(205, 170, 60);
constexpr Color kLockHole = Color::Bytes(40, 30, 10);
constexpr Color kDoneGreen = Color::Bytes(60, 170, 70);
constexpr Color kGold = Color::Bytes(255, 210, 50);

// The parent's rectangle less `left`, `right`, `top` and `bottom` reference units.
UiRect Inset(float left, float right, float top, float bottom) {
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f}, {-(left + right), -(top + bottom)}};
}

Image* Shape(GameObject* parent, const std::string& name, const UiRect& rect, Color colour, const char* sprite = "") {
  Image* img = UiBuilder::ImageObj(parent, name, rect, colour, sprite);
  img->raycastTarget = false;
  return img;
}

// A padlock drawn from shapes: a round shackle (a ring: a disc with the badge's colour inside)
// over a square body with a keyhole.
GameObject* Padlock(GameObject* badge, const std::string& name) {
  GameObject* lock = UiBuilder::Group(badge, name, UiRect::At({1, 1}, {-4, -4}, {30, 38}));
  Shape(lock, name + "Shackle", UiRect::At({0.5f, 1}, {0, 0}, {22, 22}), kLockMetal, "circle");
  Shape(lock, name + "ShackleHole", UiRect::At({0.5f, 1}, {0, -5}, {12, 12}), kBadge, "circle");
  Shape(lock, name + "Body", UiRect::At({0.5f, 0}, {0, 0}, {30, 24}), kLockMetal);
  Shape(lock, name + "Keyhole", UiRect::At({0.5f, 0}, {0, 8}, {7, 9}), kLockHole, "circle");
  return lock;
}

// A finished level's medal: a gold disc on a green one, with a short ribbon below.
GameObject* DoneMedal(GameObject* badge, const std::string& name) {
  GameObject* medal = UiBuilder::Group(badge, name, UiRect::At({1, 1}, {-4, -4}, {30, 38}));
  Shape(medal, name + "RibbonLeft", UiRect::At({0.5f, 0}, {-6, 0}, {8, 18}), kDoneGreen);
  Shape(medal, name + "RibbonRight", UiRect::At({0.5f, 0}, {6, 0}, {8, 18}), kDoneGreen);
  Shape(medal, name + "Rim", UiRect::At({0.5f, 1}, {0, 0}, {28, 28}), kDoneGreen, "circle");
  Shape(medal, name + "Disc", UiRect::At({0.5f, 1}, {0, -4}, {20, 20}), kGold, "circle");
  return medal;
}

// A level button: its plate `img` carries the lock tint, the dark badge on it keeps the number
// `txt` and the level's name readable in every tint; the padlock or the medal sits in its corner.
// Clicking chooses the level, then restarts the objective panel so it types the new choice.
void BuildLevelButton(GameObject* grid, MissionsManager* missions, GameObject* objective, int index,
                      const std::string& title) {
  const int row = index / kColumns;
  const int col = index % kColumns;
  const std::string name = "Levels" + std::to_string(index);
  GameObject* o = UiBuilder::Group(grid, name,
                                   UiRect::At({0, 1}, {col * kPitch.x, -row * kPitch.y}, kButtonSize));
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
  GameObject* badge = UiBuilder::Panel(o, name + "Badge", UiRect::Span({0, 0}, {1, 1}, 6), kBadge);
  badge->GetComponent<Image>()->raycastTarget = false;
  // The player's number, counted from 1; the button passes the zero-based index.
  // The number stands left of the corner mark, so two digits never run into it.
  Text* txt = UiBuilder::Label(badge, name + "Label", std::to_string(index + 1),
                               UiRect::Span({0, 0.42f}, {0.68f, 1}), 36);
  txt->outline = true;
  UiBuilder::Label(badge, name + "Name", title, UiRect::Span({0, 0}, {1, 0.46f}, 3), 15,
                   Color::Bytes(225, 235, 215));

  auto* script = o->AddComponent<ButtonScript>();
  script->Btn = btn;
  script->img = img;
  script->txt = txt;
  script->lockMark = Padlock(badge, name + "Lock");
  script->doneMark = DoneMedal(badge, name + "Done");
  script->doneMark->SetActive(false);
  missions->Levels.emplace_back(o);
}

// The level's card on the right: a prompt until a level is chosen, then the objective panel
// over it with the level's number, name and typed objective.
GameObject* BuildObjectivePanel(World& world, GameObject* card, const std::vector<LevelEntry>& levels) {
  GameObject* prompt = UiBuilder::Panel(card, "LevelInfoBox", UiRect::Fill(), kPanel);
  UiBuilder::Label(prompt, "LevelInfoPrompt", "Choose an open level to see its job.", UiRect::Span({0, 0.3f}, {1, 0.7f}, 30),
                   28, Color::Bytes(200, 220, 200));
  GameObject* panel = UiBuilder::Panel(card, "LevelObjectivePanel", UiRect::Fill(), Color::Bytes(20, 36, 22));
  UiBuilder::Label(panel, "LevelCaption", "LEVEL", UiRect::At({0.5f, 1}, {-30, -40}, {160, 60}), 40);
  auto* typer = panel->AddComponent<TypeWriterEffects>();
  typer->LevelNumberTxt = UiBuilder::Label(panel, "LevelNumberTxt", "", UiRect::At({0.5f, 1}, {75, -40}, {80, 60}), 44,
                                           Color::Bytes(255, 235, 4));
  typer->LevelNameTxt = UiBuilder::Label(panel, "LevelNameTxt", "", UiRect::At({0.5f, 1}, {0, -92}, {400, 44}), 30,
                                         Color::Bytes(255, 235, 4));
  UiBuilder::Label(panel, "ObjectiveCaption", "OBJECTIVE", UiRect::At({0.5f, 1}, {0, -142}, {400, 36}), 24,
                   Color::Bytes(200, 220, 200));
  // Above the PLAY button that stands at the card's foot.
  typer->LevelObjectiveText = UiBuilder::Label(panel, "LevelObjectiveText", "", Inset(24, 24, 170, 120), 26,
                                               Color::White(), TextAnchor::UpperLeft);
  for (const LevelEntry& level : levels) {
    typer->LevelsDescription.push_back(level.description);
    typer->LevelNames.push_back(level.name);
  }
  typer->efxSource = UiBuilder::Sound(world, panel, "efxSource", nullptr);
  typer->typeSound1 = UiBuilder::Tone(world, "type_tick_1", 1500.0f, 0.025f);
  typer->typeSound2 = UiBuilder::Tone(world, "type_tick_2", 1150.0f, 0.03f);
  panel->SetActive(false);  // shown, and typed, once a level is chosen
  return panel;
}

void BuildBackground(World& world) {
  world.CreateObject("LevelSelectionCamera")->AddComponent<Camera>()->clearColor = kBackground;
  UiBuilder::EventSystem(world);
  GameObject* canvas = UiBuilder::PictureCanvas(world, "LevelSelectionBackground", 0);
  UiBuilder::Panel(canvas, "LevelSelectionBG", UiRect::Fill(), kBackground);
  UiBuilder::Label(canvas, "LevelSelectionTitle", "SELECT LEVEL", UiRect::At({0.5f, 1}, {0, -25}, {520, 70}), 50);
}

// The controller with its level buttons, the level's card and the next and back buttons.
void BuildChooser(World& world, const std::vector<LevelEntry>& levels) {
  GameObject* canvas = UiBuilder::Canvas(world, "LevelSelectionCanvas", 1);
  GameObject* holder = world.CreateObject("MissionsManager");
  auto* missions = holder->AddComponent<MissionsManager>();
  GameObject* card = UiBuilder::Group(canvas, "LevelCard", Inset(kSide + kGridWidth + kGap, kSide, kTop, kBottom));
  GameObject* objective = BuildObjectivePanel(world, card, levels);

  const int rows = (static_cast<int>(levels.size()) + kColumns - 1) / kColumns;
  const float gridHeight = rows > 0 ? (rows - 1) * kPitch.y + kButtonSize.y : 0;
  // Centred in the height between the title and the banner's strip.
  GameObject* grid = UiBuilder::Group(canvas, "LevelsGrid",
                                      UiRect::At({0, 0.5f}, {kSide, (kBottom - kTop) * 0.5f}, {kGridWidth, gridHeight}));
  for (int i = 0; i < static_cast<int>(levels.size()); ++i)
    BuildLevelButton(grid, missions, objective, i, levels[static_cast<size_t>(i)].name);

  Button* next =
      UiBuilder::Button(card, "NextBtn", "PLAY", UiRect::At({0.5f, 0}, {0, 24}, {300, 80}),
                        UiBuilder::Call(missions, &MissionsManager::Next), "Next", UiBuilder::kButtonColour, 36);
  next->shortcut = Shortcut::Submit;  // shown once a level is chosen
  next->gameObject()->SetActive(false);
  missions->NextBtn = next->gameObject();
  UiBuilder::Button(canvas, "BackToGarage", "BACK", UiRect::At({0, 1}, {40, -30}, {200, 64}),
                    UiBuilder::Call(missions, &MissionsManager::BackToGarage), "BackToGarage", kBack)
      ->shortcut = Shortcut::Back;
}

}  // namespace

std::vector<SceneManager::Step> LevelSelectionSceneSteps(std::shared_ptr<const GameData> data) {
  return {BuildBackground,
          [data](World& world) {
            std::vector<LevelEntry> levels;
            for (const auto& level : data->levels) levels.push_back({level->name, level->description});
            BuildChooser(world, levels);
          },
          [](World& world) { BuildLoadingScreen(world); }};
}

std::vector<SceneManager::Step> LevelSelectionSceneSteps() { return LevelSelectionSceneSteps(GameData::LoadShipped()); }

void BuildLevelSelection(World& world, const std::vector<std::string>& descriptions) {
  std::vector<LevelEntry> levels;
  for (const std::string& d : descriptions) levels.push_back({"", d});
  BuildLevelSelection(world, levels);
}

void BuildLevelSelection(World& world, const std::vector<LevelEntry>& levels) {
  BuildBackground(world);
  BuildChooser(world, levels);
  BuildLoadingScreen(world);
}

void BuildLevelSelectionScene(World& world) {
  for (const SceneManager::Step& step : LevelSelectionSceneSteps()) step(world);
}

}  // namespace furrow
