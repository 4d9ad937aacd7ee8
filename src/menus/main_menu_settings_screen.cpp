/*
 * Splits each setting into applying and saving: the button handlers do both, while the Check
 * methods read the saved code and only apply it, so start-up never rewrites the store. Sound and
 * steering share private setters between the two paths. Quality names the engine index in both, so
 * a changed index has to be edited in the handler and in CheckQuality alike. The saved codes must
 * keep their meaning, because existing saves hold them.
 */
#include "menus/main_menu_settings_screen.h"

#include "vocabulary/save_keys.h"
#include "platform/core/world.h"
#include "platform/audio/audio_listener.h"
#include "platform/services/app_services.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_control_settings.h"

namespace furrow {

namespace {

// One template serves Text and Image, as both have a `color`; an empty reference is skipped, so a
// panel may lack an option.
template <class G>
void Tint(const Ref<G>& g, bool highlighted) {
  if (G* p = g.Get()) p->color = highlighted ? MainMenu_SettingsScreen::kHighlight : MainMenu_SettingsScreen::kNormal;
}


}  // namespace

void MainMenu_SettingsScreen::Start() {
  CheckSound();
  CheckQuality();
  CheckControls();
}

// --- Sound ----------------------------------------------------------------------------------

void MainMenu_SettingsScreen::SetSound(bool muted) {
  // The two tints are opposites, so one option is lit whichever way the sound is set.
  Tint(SoundOn, !muted);
  Tint(SoundOff, muted);
  AudioListener::SetPause(world(), muted);
}

void MainMenu_SettingsScreen::PauseSound() {
  SetSound(true);
  // The saved 1 means muted, despite the key's name; LoadingManager reads it the same way before a
  // load, so the two must agree.
  world().store().SetInt(keys::GameSound, 1);
}

void MainMenu_SettingsScreen::ResumeSound() {
  SetSound(false);
  world().store().SetInt(keys::GameSound, 0);
}

void MainMenu_SettingsScreen::CheckSound() { SetSound(world().store().GetInt(keys::GameSound) != 0); }

// --- Quality --------------------------------------------------------------------------------
// The saved code runs opposite to the engine's index: 0 ultra (5), 1 high (3), 2 medium (2), 3 low (1).

void MainMenu_SettingsScreen::SetQualityTints(bool low, bool medium, bool high) {
  Tint(LowText, low);
  Tint(MediumText, medium);
  Tint(HighText, high);
}

// Saves 3 for engine level 1; on the next start, case 3 of CheckQuality turns that back into level
// 1.
void MainMenu_SettingsScreen::Low() {
  world().appServices().SetQualityLevel(1);
  SetQualityTints(true, false, false);
  world().store().SetInt(keys::Graphics, 3);
}

void MainMenu_SettingsScreen::Medium() {
  world().appServices().SetQualityLevel(2);
  SetQualityTints(false, true, false);
  world().store().SetInt(keys::Graphics, 2);
}

void MainMenu_SettingsScreen::High() {
  // Only the top label lights up; the other two keep whatever tint they had.
  world().appServices().SetQualityLevel(3);
  Tint(HighText, true);
  world().store().SetInt(keys::Graphics, 1);
}

// Lights the same label as High, there being three labels for four levels; the saved 0 against 1
// tells the two apart.
void MainMenu_SettingsScreen::Ultra() {
  world().appServices().SetQualityLevel(5);
  SetQualityTints(false, false, true);
  world().store().SetInt(keys::Graphics, 0);
}

void MainMenu_SettingsScreen::CheckQuality() {
  switch (world().store().GetInt(keys::Graphics)) {
    case 0:
      world().appServices().SetQualityLevel(5);
      SetQualityTints(false, false, true);
      break;
    case 1:
      // A saved "high" is restored too, so the choice survives a restart like the others.
      world().appServices().SetQualityLevel(3);
      SetQualityTints(false, false, true);
      break;
    case 2:
      world().appServices().SetQualityLevel(2);
      SetQualityTints(false, true, false);
      break;
    case 3:
      world().appServices().SetQualityLevel(1);
      SetQualityTints(true, false, false);
      break;
    default:
      break;  // an unknown code leaves the level and the labels as they are
  }
}

// --- Steering -------------------------------------------------------------------------------
// The saved code is not the vehicle package's numbering: 0 buttons, 1 wheel, 2 tilt.

void MainMenu_SettingsScreen::SetTilt() {
  // Each steering setter writes all three tints, so the earlier choice goes dark without anyone
  // having to remember which it was.
  Tint(Tilt, true);
  Tint(Arrows, false);
  Tint(Steering, false);
  VehicleControlSettings::Of(world()).mode = VehicleControlSettings::Mode::Tilt;
}

void MainMenu_SettingsScreen::SetArrows() {
  Tint(Tilt, false);
  Tint(Arrows, true);
  Tint(Steering, false);
  VehicleControlSettings::Of(world()).mode = VehicleControlSettings::Mode::Buttons;
}

void MainMenu_SettingsScreen::SetSteering() {
  Tint(Tilt, false);
  Tint(Arrows, false);
  Tint(Steering, true);
  VehicleControlSettings::Of(world()).mode = VehicleControlSettings::Mode::SteeringWheel;
}

// The saved 2 has to match the case in CheckControls that calls SetTilt; the same pairing holds
// for 0 with arrows and 1 with the wheel.
void MainMenu_SettingsScreen::TiltControls() {
  SetTilt();
  world().store().SetInt(keys::VehicleControls, 2);
}

void MainMenu_SettingsScreen::ArrowsControls() {
  SetArrows();
  world().store().SetInt(keys::VehicleControls, 0);
}

void MainMenu_SettingsScreen::SteeringControls() {
  SetSteering();
  world().store().SetInt(keys::VehicleControls, 1);
}

void MainMenu_SettingsScreen::CheckControls() {
  switch (world().store().GetInt(keys::VehicleControls)) {
    case 0: SetArrows(); break;
    case 1: SetSteering(); break;
    case 2: SetTilt(); break;
    default: break;  // any other value changes nothing
  }
}

}  // namespace furrow
