#include "scenes/main_menu_scene.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "camera/camera_rotate.h"
#include "vocabulary/save_keys.h"
#include "menus/cross_promo.h"
#include "menus/main_menu_settings_screen.h"
#include "menus/main_menu_ui.h"
#include "menus/quality_button_marks.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/game_data.h"
#include "scenes/loading_screen.h"
#include "scenes/menu_backdrop.h"
#include "scenes/menu_texts.h"
#include "scenes/ui_builder.h"

namespace furrow {

namespace {

constexpr Color kPanel = Color::Bytes(20, 40, 24, 225);
constexpr Color kDialog = Color::Bytes(245, 240, 225, 250);
constexpr Color kDark = Color::Bytes(40, 40, 40);
constexpr Color kOption = Color::White();
constexpr Color kBack = Color::Bytes(150, 60, 40);

using Fn = std::function<void()>;

// A button named after the operation it is bound to.
Button* Btn(GameObject* parent, const char* name, const char* label, const UiRect& rect, Fn fn,
            Color colour = UiBuilder::kButtonColour, int fontSize = 26) {
  return UiBuilder::Button(parent, name, label, rect, std::move(fn), name, colour, fontSize);
}

// The same, answering to a key role (Enter for a panel's OK, Esc for its way back).
Button* Btn(GameObject* parent, const char* name, const char* label, const UiRect& rect, Fn fn, Shortcut shortcut,
            Color colour = UiBuilder::kButtonColour, int fontSize = 26) {
  Button* b = Btn(parent, name, label, rect, std::move(fn), colour, fontSize);
  b->shortcut = shortcut;
  return b;
}

// A settings option: a white button (its tint shows the choice) with a dark caption.
Image* Option(GameObject* parent, const char* name, const char* label, const UiRect& rect, const char* op, Fn fn) {
  Button* b = UiBuilder::Button(parent, name, label, rect, std::move(fn), op, kOption, 24);
  UiBuilder::LabelOf(b)->color = kDark;
  return b->gameObject()->GetComponent<Image>();
}

// A quality option: a dark button whose caption carries the tint.
Text* QualityOption(GameObject* parent, const char* name, const char* textName, const char* label, const UiRect& rect,
                    Fn fn) {
  Button* b = UiBuilder::Button(parent, name, label, rect, std::move(fn), name, kDark, 24);
  Text* t = UiBuilder::LabelOf(b);
  t->gameObject()->name = textName;
  return t;
}

void BuildMain(GameObject* canvas, MainMenuUI* ui) {
  GameObject* main = UiBuilder::Group(canvas, "MainBG", UiRect::Fill());
  ui->MainBG = main;
  UiBuilder::Label(main, "MenuTitle", "FURROW", UiRect::At({0, 1}, {320, -90}, {560, 110}), 84);

  const Vec2 left{0, 0.5f};
  Btn(main, "PlayButtonPressed", "PLAY", UiRect::At(left, {80, 130}, {340, 90}),
      UiBuilder::Call(ui, &MainMenuUI::PlayButtonPressed), Shortcut::Submit, UiBuilder::kButtonColour, 40);
  Btn(main, "GarageButtonPressed", "GARAGE", UiRect::At(left, {80, 20}, {340, 80}),
      UiBuilder::Call(ui, &MainMenuUI::GarageButtonPressed));
  Btn(main, "Settings", "SETTINGS", UiRect::At(left, {80, -80}, {340, 70}), UiBuilder::Call(ui, &MainMenuUI::Settings));
  Btn(main, "AboutUs", "ABOUT", UiRect::At(left, {80, -170}, {165, 60}), UiBuilder::Call(ui, &MainMenuUI::AboutUs));
  Btn(main, "Exit", "EXIT", UiRect::At(left, {255, -170}, {165, 60}), UiBuilder::Call(ui, &MainMenuUI::Exit), kBack);

  // Right column: currency, links and the cross promotion.
  const Vec2 right{1, 0.5f};
  Btn(main, "FreeCash", "FREE CASH", UiRect::At(right, {-40, 150}, {260, 64}),
      UiBuilder::Call(ui, &MainMenuUI::FreeCash), Color::Bytes(200, 150, 20));
  Btn(main, "MoreGamesButtonPressed", "MORE GAMES", UiRect::At(right, {-40, 70}, {260, 64}),
      UiBuilder::Call(ui, &MainMenuUI::MoreGamesButtonPressed));
  Btn(main, "RateUsButtonPressed", "RATE US", UiRect::At(right, {-40, -10}, {260, 64}),
      UiBuilder::Call(ui, &MainMenuUI::RateUsButtonPressed));
  Btn(main, "Interstitial", "PROMOTIONS", UiRect::At(right, {-40, -90}, {260, 64}), [] {
    if (CrossPromo* promo = CrossPromo::instance.Get()) promo->Interstitial();
  });

  // Bottom row: sound toggle and the quality levels (for this run only).
  const bool muted = ui->world().store().GetInt(keys::GameSound) != 0;
  Button* on = UiBuilder::Button(main, "SoundOnButton", "SOUND ON", UiRect::At({0, 0}, {40, 40}, {200, 56}),
                                 UiBuilder::Call(ui, &MainMenuUI::SoundOnButtonPressed), "SoundOnButtonPressed");
  Button* off =
      UiBuilder::Button(main, "SoundOffButton", "SOUND OFF", UiRect::At({0, 0}, {40, 40}, {200, 56}),
                        UiBuilder::Call(ui, &MainMenuUI::SoundOffButtonPressed), "SoundOffButtonPressed", kBack);
  on->gameObject()->SetActive(!muted);
  off->gameObject()->SetActive(muted);
  ui->SoundOnButton = on->gameObject();
  ui->SoundOffButton = off->gameObject();

  UiBuilder::Label(main, "QualityCaption", "QUALITY", UiRect::At({0, 0}, {270, 40}, {130, 56}), 22);
  struct Q {
    const char* name;
    const char* label;
    void (MainMenuUI::*op)();
    int level;  // the quality level it applies
  };
  const Q qualities[] = {{"LowQualityButtonPressed", "LOW", &MainMenuUI::LowQualityButtonPressed, 1},
                         {"MediumQualityButtonPressed", "MEDIUM", &MainMenuUI::MediumQualityButtonPressed, 2},
                         {"HighQualityButtonPressed", "HIGH", &MainMenuUI::HighQualityButtonPressed, 3},
                         {"UltraQualityButtonPressed", "ULTRA", &MainMenuUI::UltraQualityButtonPressed, 5}};
  auto* marks = main->AddComponent<QualityButtonMarks>();
  float x = 410;
  for (const Q& q : qualities) {
    Button* b = Btn(main, q.name, q.label, UiRect::At({0, 0}, {x, 40}, {120, 56}), UiBuilder::Call(ui, q.op),
                    Color::Bytes(60, 90, 60), 20);
    marks->marks.push_back({UiBuilder::LabelOf(b), q.level});
    x += 130;
  }
}

void BuildAbout(GameObject* canvas, MainMenuUI* ui, const MenuTexts& texts) {
  GameObject* about = UiBuilder::Panel(canvas, "AboutUsBG", UiRect::Fill(), kPanel);
  UiBuilder::Label(about, "AboutUsText", texts.about, UiRect::Centre({0, 40}, {800, 400}), 28);
  Btn(about, "AboutUsBack", "BACK", UiRect::At({0.5f, 0}, {0, 60}, {240, 70}),
      UiBuilder::Call(ui, &MainMenuUI::AboutUsBack), Shortcut::Back, kBack);
  about->SetActive(false);
  ui->AboutUsBG = about;
}

// The settings panel; its controller sits inside it and restores the saved choices when the
// player opens it. The splash applies them once a launch, so a quality picked in the main menu
// for this run is not undone by the next visit to the menu.
void BuildSettings(GameObject* canvas, MainMenuUI* ui) {
  GameObject* panel = UiBuilder::Panel(canvas, "SettingsBG", UiRect::Fill(), kPanel);
  GameObject* holder = UiBuilder::Group(panel, "MainMenu_SettingsScreen", UiRect::Fill());
  auto* settings = holder->AddComponent<MainMenu_SettingsScreen>();
  UiBuilder::Label(panel, "SettingsTitle", "SETTINGS", UiRect::At({0.5f, 1}, {0, -70}, {600, 80}), 54);

  auto row = [&](const char* name, const char* caption, float y) {
    UiBuilder::Label(panel, name, caption, UiRect::Centre({-400, y}, {240, 60}), 30, Color::White(),
                     TextAnchor::MiddleRight);
  };
  const Vec2 size{200, 64};
  row("SoundCaption", "SOUND", 150);
  settings->SoundOn = Option(panel, "SoundOn", "ON", UiRect::Centre({-150, 150}, size), "ResumeSound",
                             UiBuilder::Call(settings, &MainMenu_SettingsScreen::ResumeSound));
  settings->SoundOff = Option(panel, "SoundOff", "OFF", UiRect::Centre({80, 150}, size), "PauseSound",
                              UiBuilder::Call(settings, &MainMenu_SettingsScreen::PauseSound));

  row("QualityCaption", "GRAPHICS", 40);
  settings->LowText = QualityOption(panel, "Low", "LowText", "LOW", UiRect::Centre({-150, 40}, size),
                                    UiBuilder::Call(settings, &MainMenu_SettingsScreen::Low));
  settings->MediumText = QualityOption(panel, "Medium", "MediumText", "MEDIUM", UiRect::Centre({80, 40}, size),
                                       UiBuilder::Call(settings, &MainMenu_SettingsScreen::Medium));
  // The top label stands for the best level; "High" (level 3) is not offered on this panel.
  settings->HighText = QualityOption(panel, "Ultra", "HighText", "HIGH", UiRect::Centre({310, 40}, size),
                                     UiBuilder::Call(settings, &MainMenu_SettingsScreen::Ultra));

  row("ControlsCaption", "STEERING", -70);
  settings->Arrows = Option(panel, "Arrows", "ARROWS", UiRect::Centre({-150, -70}, size), "ArrowsControls",
                            UiBuilder::Call(settings, &MainMenu_SettingsScreen::ArrowsControls));
  settings->Steering = Option(panel, "Steering", "WHEEL", UiRect::Centre({80, -70}, size), "SteeringControls",
                              UiBuilder::Call(settings, &MainMenu_SettingsScreen::SteeringControls));
  settings->Tilt = Option(panel, "Tilt", "TILT", UiRect::Centre({310, -70}, size), "TiltControls",
                          UiBuilder::Call(settings, &MainMenu_SettingsScreen::TiltControls));

  Btn(panel, "SettingsBack", "BACK", UiRect::At({0.5f, 0}, {0, 60}, {240, 70}),
      UiBuilder::Call(ui, &MainMenuUI::SettingsBack), Shortcut::Back, kBack);
  panel->SetActive(false);
  ui->SettingsBG = panel;
}

void BuildRateUs(GameObject* canvas, MainMenuUI* ui, const MenuTexts& texts) {
  GameObject* shade = UiBuilder::Panel(canvas, "RateusBG", UiRect::Fill(), kPanel);
  GameObject* box = UiBuilder::Panel(shade, "RateusBox", UiRect::Centre({0, 0}, {640, 360}), kDialog);
  UiBuilder::Label(box, "RateusText", texts.rateRequest, UiRect::Centre({0, 60}, {580, 160}), 30, kDark);
  Btn(box, "RateNow", "RATE NOW", UiRect::Centre({-150, -110}, {240, 70}), UiBuilder::Call(ui, &MainMenuUI::RateNow));
  // Esc is "later"; Enter does not open the store page uninvited.
  Btn(box, "RateUsLater", "LATER", UiRect::Centre({150, -110}, {240, 70}),
      UiBuilder::Call(ui, &MainMenuUI::RateUsLater), Shortcut::Back, kBack);
  shade->SetActive(false);
  ui->RateusBG = shade;
}

void BuildPrivacy(GameObject* canvas, MainMenuUI* ui, const MenuTexts& texts) {
  GameObject* shade = UiBuilder::Panel(canvas, "PrivacyPanel", UiRect::Fill(), kPanel);
  GameObject* box = UiBuilder::Panel(shade, "PrivacyBox", UiRect::Centre({0, 0}, {760, 420}), kDialog);
  UiBuilder::Label(box, "PrivacyTitle", "PRIVACY", UiRect::At({0.5f, 1}, {0, -50}, {600, 60}), 40, kDark);
  UiBuilder::Label(box, "PrivacyText", texts.privacy, UiRect::Centre({0, 30}, {680, 180}), 26, kDark);
  Btn(box, "PrivacyPolicyButtonPressed", "PRIVACY POLICY", UiRect::Centre({-170, -140}, {300, 70}),
      UiBuilder::Call(ui, &MainMenuUI::PrivacyPolicyButtonPressed), Color::Bytes(60, 90, 160), 24);
  Btn(box, "PrivacyAccept", "ACCEPT", UiRect::Centre({170, -140}, {300, 70}),
      UiBuilder::Call(ui, &MainMenuUI::PrivacyAccept), Shortcut::Submit);
  ui->PrivacyPanel = shade;
}

// The stage and its tractor; the chosen one is read when the scene is built.
void BuildStage(World& world, const std::vector<TractorData>& tractors) {
  // The camera starts with a positive yaw and pitch: the orbit takes its angles unsigned, so a
  // start pose turned the other way would first swing round to the mirrored side.
  const Vec3 eye{-3.5f, 2.4f, -6.5f}, lookAt{0.5f, 1.0f, 0};
  GameObject* cam = BuildMenuBackdrop(world, eye, lookAt);
  // It circles the stage on its own and turns with a drag; with no target set it makes its
  // "Cam Target" where it looks, at this distance.
  auto* orbit = cam->AddComponent<CameraRotate>();
  orbit->averageDistance = Distance(eye, lookAt);
  // Neither into the tractor nor out past the fence, and never below the ground.
  orbit->minDistance = 4.0f;
  orbit->maxDistance = 14.0f;
  orbit->yMinLimit = 3;
  orbit->yMaxLimit = 40;
  // The tractor chosen in the garage stands in front of the barn (the free one before that).
  const int chosen = world.store().GetInt(keys::SELECTEDTRACTOR);
  const TractorData& show = tractors[chosen >= 0 && chosen < static_cast<int>(tractors.size()) ? chosen : 0];
  TractorDisplayPrefab(show).Instantiate(world, {1.5f, 0, 0}, Quat::Euler(0, 190, 0))->name = "ShowTractor";
}

void BuildMenu(World& world, const MenuTexts& texts) {
  UiBuilder::EventSystem(world);
  GameObject* canvas = UiBuilder::Canvas(world, "MainMenuCanvas", 0);
  GameObject* holder = world.CreateObject("MainMenuUI");
  auto* ui = holder->AddComponent<MainMenuUI>();
  ui->ClickSound = UiBuilder::Sound(world, holder, "ClickSound", UiBuilder::Tone(world, "click", 880.0f, 0.06f));

  BuildMain(canvas, ui);
  // The balance, top right on the main panel; the full-screen panels cover it.
  GameObject* strip =
      UiBuilder::Panel(canvas, "CashStrip", UiRect::At({1, 1}, {-30, -25}, {280, 60}), Color::Bytes(0, 0, 0, 140));
  UiBuilder::ImageObj(strip, "CashIcon", UiRect::At({0, 0.5f}, {12, 0}, {40, 40}), Color::Bytes(255, 200, 40));
  ui->CashText = UiBuilder::Label(strip, "CashText", "", UiRect::Span({0.25f, 0}, {1, 1}), 30, Color::White(),
                                  TextAnchor::MiddleLeft);
  BuildAbout(canvas, ui, texts);
  BuildSettings(canvas, ui);
  BuildRateUs(canvas, ui, texts);
  BuildPrivacy(canvas, ui, texts);
}

}  // namespace

std::vector<SceneManager::Step> MainMenuSceneSteps(std::shared_ptr<const GameData> data) {
  return {[data](World& world) { BuildStage(world, data->tractors); },
          [data](World& world) { BuildMenu(world, data->menuTexts); },
          [](World& world) { BuildLoadingScreen(world); }};
}

std::vector<SceneManager::Step> MainMenuSceneSteps() { return MainMenuSceneSteps(GameData::LoadShipped()); }

void BuildMainMenuScene(World& world) {
  for (const SceneManager::Step& step : MainMenuSceneSteps()) step(world);
}

}  // namespace furrow
