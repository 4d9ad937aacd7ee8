/*
 * Steers through the menus by looking at what is on screen each frame and pressing at most one
 * button for it. BeforeFrame wraps Look between the hands' BeginFrame and EndFrame, so a press
 * becomes input in the same call. No position in a script is kept: the route depends on the
 * visible screen, the level set by Aim, and two flags that remember the level choice and the PLAY
 * that followed it.
 */
#include "app/autoplay_menu_route.h"

#include <cstdio>

#include "app/autoplay_hands.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {
constexpr double kPressInterval = 0.35;  // a glance at each screen before pressing on
}

// Both flags are cleared so that a choice made for an earlier target is not reused. Aim(4) makes
// the button name Levels4.
void AutoplayMenuRoute::Aim(int level) {
  level_ = level;
  levelButton_ = level >= 0 ? "Levels" + std::to_string(level) : std::string();
  chosen_ = started_ = false;
}

void AutoplayMenuRoute::At(const char* screen) {
  if (screen == where_) return;
  where_ = screen;
  std::printf("[autoplay menus] %s\n", screen);
  std::fflush(stdout);
}

bool AutoplayMenuRoute::Press(World& world, const char* name, const char* what) {
  // The pause runs from the last press that went out, not from attempts, so hands still moving the
  // focus are asked again each frame until they return true.
  if (world.time().unscaledTime - lastPress_ < kPressInterval) return false;
  if (!hands_.Press(world, name)) return false;
  lastPress_ = world.time().unscaledTime;
  std::printf("[autoplay menus] pressed %s\n", what);
  std::fflush(stdout);
  return true;
}

AutoplayMenuRoute::Status AutoplayMenuRoute::BeforeFrame(World& world) {
  hands_.BeginFrame();
  const Status s = Look(world);
  hands_.EndFrame(world);
  return s;
}

AutoplayMenuRoute::Status AutoplayMenuRoute::Look(World& world) {
  // The first match decides the frame, so an advertisement or loading panel wins over a screen
  // still active beneath it.
  if (screen_.Shown(world, "CloseAd")) {
    At("an advertisement");
    Press(world, "CloseAd", "the advertisement's close button");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "LoadingPanel")) {
    At("the loading panel");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "SplashCanvas")) {
    At("the splash");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, object::LevelCompletePanel)) {
    At("the level complete panel");
    if (level_ >= 0) Press(world, "Next", "NEXT");
    else Press(world, "Home", "HOME");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "GameplayCanvas")) {
    At("a level");
    // Without a PLAY press for this target, the gameplay screen is not the level aimed at and must
    // not be reported as ready.
    if (!started_) return Status::OnTheWay;
    started_ = false;
    return Status::LevelReady;
  }
  // The garage, where a player may have wandered: its notes closed, then back to the main menu.
  if (screen_.Shown(world, "WarningPanel")) {
    At("the garage's note");
    Press(world, "InsufficeintCashOkButton", "OK");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "UnlockSuccessfullInfo")) {
    At("the garage's note");
    Press(world, "InfoPanelOkButton", "OK");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "GarageTitle")) {
    At("the garage");
    Press(world, "BackToMain", "BACK");
    return Status::OnTheWay;
  }
  // The main menu and what opens over it.
  if (screen_.Shown(world, "PrivacyPanel")) {
    At("the privacy notice");
    Press(world, "PrivacyAccept", "ACCEPT");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "RateusBG")) {
    At("the rating request");
    Press(world, "RateUsLater", "LATER");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "AboutUsBG")) {
    Press(world, "AboutUsBack", "BACK");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "SettingsBG")) {
    Press(world, "SettingsBack", "BACK");
    return Status::OnTheWay;
  }
  if (screen_.Shown(world, "MainBG")) {
    At("the main menu");
    if (level_ < 0) return Status::Home;
    Press(world, "PlayButtonPressed", "PLAY");
    return Status::OnTheWay;
  }
  if (GameObject* grid = screen_.Shown(world, "LevelsGrid")) {
    At("the level selection");
    // A different grid object means the selection was opened anew, so the earlier choice no longer
    // counts.
    if (grid_ != grid) {
      grid_ = grid;
      chosen_ = false;
    }
    if (level_ < 0) {
      Press(world, "BackToGarage", "BACK");
    } else if (!chosen_) {
      chosen_ = Press(world, levelButton_.c_str(), levelButton_.c_str());
    } else if (screen_.Shown(world, "NextBtn") && Press(world, "NextBtn", "PLAY")) {
      started_ = true;
    }
    return Status::OnTheWay;
  }
  return Status::OnTheWay;
}

}  // namespace furrow
