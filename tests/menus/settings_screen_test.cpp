/*
 * Checks the settings panel for graphics quality, steering and sound: what a press applies, which
 * control it lights and which code it saves. OpenPanel builds a panel with its own controls and
 * starts it, and on starting the panel applies the codes found in the store. Round-trip tests
 * press a button, disturb the live setting and open another panel in the same world, so only the
 * saved code can bring the setting back. The live state sits in the app services, the vehicle
 * control settings and the audio listener, which both panels share.
 */
#include <gtest/gtest.h>

#include "vocabulary/save_keys.h"
#include "menu_fixture.h"
#include "menus/main_menu_settings_screen.h"
#include "platform/ui/image.h"

namespace furrow {
namespace {

using testing::kFrame;
using testing::MenuWorld;
using Mode = VehicleControlSettings::Mode;

// Taken from the screen's own constants, so the other tests keep passing if the shade changes.
// Only ColourTest pins the actual values.
constexpr Color kYellow = MainMenu_SettingsScreen::kHighlight;
constexpr Color kWhite = MainMenu_SettingsScreen::kNormal;

// A settings panel whose controls start in a colour neither tint uses, so every write shows.
MainMenu_SettingsScreen* OpenPanel(MenuWorld& w) {
  const Color untouched{0.1f, 0.2f, 0.3f, 1.0f};
  // Inactive until the controls are assigned, because the panel colours them as it starts.
  GameObject* holder = w.Object("SettingsScreen", false);
  auto* p = holder->AddComponent<MainMenu_SettingsScreen>();
  auto text = [&](const char* name) {
    Text* t = w.Object(name)->AddComponent<Text>();
    t->color = untouched;
    return t;
  };
  auto image = [&](const char* name) { return w.Object(name)->AddComponent<Image>(untouched); };
  p->LowText = text("LowText");
  p->MediumText = text("MediumText");
  p->HighText = text("HighText");
  p->Tilt = image("Tilt");
  p->Arrows = image("Arrows");
  p->Steering = image("Steering");
  p->SoundOn = image("SoundOn");
  p->SoundOff = image("SoundOff");
  holder->SetActive(true);
  w.world.Tick(kFrame);
  return p;
}

TEST(ColourTest, HighlightIsTheAgreedYellow) {
  // Compares whole bytes, which avoids testing floating-point fractions for exact equality.
  EXPECT_EQ(Color::ToByte(kYellow.r), 255);
  EXPECT_EQ(Color::ToByte(kYellow.g), 235);
  EXPECT_EQ(Color::ToByte(kYellow.b), 4);
  EXPECT_EQ(Color::ToByte(kYellow.a), 255);
}

class SettingsScreenTest : public ::testing::Test {
 protected:
  MenuWorld w;
};

TEST_F(SettingsScreenTest, NoSavedSettingsMeansUltraArrowsAndSoundOn) {
  // The three lines from here put quality, steering and sound into states other than the defaults,
  // so the panel must set each of them and cannot pass by leaving them alone.
  w.app.SetQualityLevel(0);
  VehicleControlSettings::Of(w.world).mode = Mode::Tilt;
  AudioListener::SetPause(w.world, true);
  MainMenu_SettingsScreen* p = OpenPanel(w);
  EXPECT_EQ(w.app.GetQualityLevel(), 5);
  EXPECT_EQ(p->HighText->color, kYellow);
  EXPECT_EQ(p->LowText->color, kWhite);
  EXPECT_EQ(p->MediumText->color, kWhite);
  EXPECT_EQ(VehicleControlSettings::Of(w.world).mode, Mode::Buttons);
  EXPECT_EQ(p->Arrows->color, kYellow);
  EXPECT_EQ(p->Tilt->color, kWhite);
  EXPECT_EQ(p->Steering->color, kWhite);
  EXPECT_FALSE(AudioListener::paused(w.world));
  EXPECT_EQ(p->SoundOn->color, kYellow);
  EXPECT_EQ(p->SoundOff->color, kWhite);
  // Defaults are applied but not saved, so a missing key stays missing until the player presses
  // something.
  EXPECT_EQ(w.store.Size(), 0u) << "starting the panel writes nothing";
}

// The field level is the quality index handed to the app, while saved is the code kept in the
// store. The two are numbered differently and must not be mixed up.
struct QualityCase {
  const char* name;
  void (MainMenu_SettingsScreen::*press)();
  int level;
  int saved;
  bool low, medium, high;
};

class QualityTest : public ::testing::TestWithParam<QualityCase> {
 protected:
  MenuWorld w;
};

// Each press applies its level, lights its label and saves the code; a restarted panel shows the
// same again. A saved "high" is restored as well (index 3, top label).
TEST_P(QualityTest, PressSavesTheCodeAndARestartRestoresIt) {
  const QualityCase& c = GetParam();
  MainMenu_SettingsScreen* p = OpenPanel(w);
  (p->*c.press)();
  EXPECT_EQ(w.app.GetQualityLevel(), c.level);
  EXPECT_EQ(w.store.GetInt(keys::Graphics), c.saved);
  // The panel opens with the top label lit by default, so Low and Medium have to put it out.
  EXPECT_EQ(p->HighText->color, c.high ? kYellow : kWhite);

  // Wipes the live level, so the new panel can only get it back from the saved code.
  w.app.SetQualityLevel(0);
  // This is a second panel with fresh controls in the same world, so its colours come from its own
  // start and not from the earlier press.
  MainMenu_SettingsScreen* again = OpenPanel(w);
  EXPECT_EQ(w.app.GetQualityLevel(), c.level);
  EXPECT_EQ(again->LowText->color, c.low ? kYellow : kWhite);
  EXPECT_EQ(again->MediumText->color, c.medium ? kYellow : kWhite);
  EXPECT_EQ(again->HighText->color, c.high ? kYellow : kWhite);
}

// Codes and levels partly run in opposite directions: Low applies 1 and saves 3, while High
// applies 3 and saves 1. Ultra saves 0, which restores the same result as having no key. The last
// argument names the cases, and GoogleTest needs those names to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Options, QualityTest,
                         ::testing::Values(QualityCase{"Low", &MainMenu_SettingsScreen::Low, 1, 3, true, false, false},
                                           QualityCase{"Medium", &MainMenu_SettingsScreen::Medium, 2, 2, false, true, false},
                                           QualityCase{"High", &MainMenu_SettingsScreen::High, 3, 1, false, false, true},
                                           QualityCase{"Ultra", &MainMenu_SettingsScreen::Ultra, 5, 0, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, HighLeavesTheOtherLabelsAsTheyWere) {
  MainMenu_SettingsScreen* p = OpenPanel(w);
  // Medium lights its own label and clears the top one. High then lights the top label without
  // touching the others, so two labels are yellow at the end.
  p->Medium();
  p->High();
  EXPECT_EQ(p->MediumText->color, kYellow);
  EXPECT_EQ(p->HighText->color, kYellow);
  EXPECT_EQ(p->LowText->color, kWhite);
}

TEST_F(SettingsScreenTest, UnknownSavedCodesChangeNothing) {
  // 7 and 5 lie outside the codes the buttons save, which are 0 to 3 for graphics and 0 to 2 for
  // steering.
  w.store.SetInt(keys::Graphics, 7);
  w.store.SetInt(keys::VehicleControls, 5);
  // No button applies level 4, so finding it afterwards shows that the panel left the quality
  // alone and did not fall back to a default.
  w.app.SetQualityLevel(4);
  VehicleControlSettings::Of(w.world).mode = Mode::Tilt;
  MainMenu_SettingsScreen* p = OpenPanel(w);
  EXPECT_EQ(w.app.GetQualityLevel(), 4);
  EXPECT_EQ(VehicleControlSettings::Of(w.world).mode, Mode::Tilt);
  EXPECT_NE(p->HighText->color, kYellow);
  EXPECT_NE(p->Arrows->color, kYellow);
}

// Pairs a press with the live mode, the stored code and the one control that should be lit after a
// restart.
struct SteeringCase {
  const char* name;
  void (MainMenu_SettingsScreen::*press)();
  Mode mode;
  int saved;
  bool tilt, arrows, steering;
};

class SteeringTest : public ::testing::TestWithParam<SteeringCase> {
 protected:
  MenuWorld w;
};

TEST_P(SteeringTest, PressSetsTheModeSavesTheCodeAndARestartRestoresBoth) {
  const SteeringCase& c = GetParam();
  MainMenu_SettingsScreen* p = OpenPanel(w);
  (p->*c.press)();
  EXPECT_EQ(VehicleControlSettings::Of(w.world).mode, c.mode);
  EXPECT_EQ(w.store.GetInt(keys::VehicleControls), c.saved);
  // Chooses a mode that differs from the expected one in each case: Tilt when Buttons is expected,
  // otherwise Buttons.
  VehicleControlSettings::Of(w.world).mode = c.mode == Mode::Buttons ? Mode::Tilt : Mode::Buttons;
  MainMenu_SettingsScreen* again = OpenPanel(w);
  EXPECT_EQ(VehicleControlSettings::Of(w.world).mode, c.mode);
  EXPECT_EQ(again->Tilt->color, c.tilt ? kYellow : kWhite);
  EXPECT_EQ(again->Arrows->color, c.arrows ? kYellow : kWhite);
  EXPECT_EQ(again->Steering->color, c.steering ? kYellow : kWhite);
}

// The stored code is the screen's own numbering. Arrows saves 0, the same outcome as a missing
// key, so only Tilt and Steering prove that a code is really read back.
INSTANTIATE_TEST_SUITE_P(
    Options, SteeringTest,
    ::testing::Values(SteeringCase{"Tilt", &MainMenu_SettingsScreen::TiltControls, Mode::Tilt, 2, true, false, false},
                      SteeringCase{"Arrows", &MainMenu_SettingsScreen::ArrowsControls, Mode::Buttons, 0, false, true, false},
                      SteeringCase{"Steering", &MainMenu_SettingsScreen::SteeringControls, Mode::SteeringWheel, 1, false,
                                   false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, SoundSwitchPausesSavesAndIsRestored) {
  MainMenu_SettingsScreen* p = OpenPanel(w);
  p->PauseSound();
  EXPECT_TRUE(AudioListener::paused(w.world));
  // The saved value marks a mute: 1 means silent and 0 means audible.
  EXPECT_EQ(w.store.GetInt(keys::GameSound), 1);
  EXPECT_EQ(p->SoundOff->color, kYellow);
  EXPECT_EQ(p->SoundOn->color, kWhite);

  // Lifts the pause by hand, so that the second panel has to set it again from the store.
  AudioListener::SetPause(w.world, false);
  MainMenu_SettingsScreen* again = OpenPanel(w);
  EXPECT_TRUE(AudioListener::paused(w.world)) << "a saved mute is applied when the panel starts";
  EXPECT_EQ(again->SoundOff->color, kYellow);

  again->ResumeSound();
  EXPECT_FALSE(AudioListener::paused(w.world));
  // Resuming writes 0 and does not remove the key.
  EXPECT_EQ(w.store.GetInt(keys::GameSound), 0);
  EXPECT_EQ(again->SoundOn->color, kYellow);
  EXPECT_EQ(again->SoundOff->color, kWhite);
}

}  // namespace
}  // namespace furrow
