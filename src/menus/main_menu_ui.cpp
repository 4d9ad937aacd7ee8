/*
 * Turns button presses into panel switches, store writes and calls to the loader, the ads and the
 * platform services. Awake copies the addresses, Start picks the opening panels from saved flags,
 * and Update keeps the balance and the sound buttons in step with the store and the listener. The
 * ads manager and the loader are looked up at each use, so where one is absent the request is
 * dropped and the menu goes on working.
 */
#include "menus/main_menu_ui.h"

#include <charconv>
#include <cstring>

#include "ads/ads_manager.h"
#include "vocabulary/save_keys.h"
#include "menus/loading_manager.h"
#include "platform/core/world.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/services/app_services.h"
#include "platform/services/game_settings.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "platform/services/data_folder.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

void AskInterstitial() {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitialAd();
}

void Load(const char* scene) {
  if (LoadingManager* loader = LoadingManager::instance.Get()) loader->LoadScene(scene);
}

}  // namespace

void MainMenuUI::Awake() {
  const GameSettings& s = GameSettings::Of(world());
  PrivacyPolicyURL = s.privacyPolicyUrl;
  PlaystoreAccountURL = s.storePageUrl;
  storeListingPrefix_ = s.storeListingPrefix;
}

void MainMenuUI::Start() {
  Store& store = world().store();
  // First run ever: a plain write of the starting balance, guarded so it never repeats.
  if (store.GetInt(keys::AddCash) == 0) {
    // The guard is its own flag and not the balance, so a player who has spent everything down to
    // 0 gets no second 100.
    store.SetInt(keys::Earning, 100);
    store.SetInt(keys::AddCash, 1);
  }
  Show(PrivacyPanel, store.GetInt(keys::PrivacyPanel) == 0);
  // RateUsLater saves nothing, so the panel returns at the next start of the menu; pressing the
  // rating button sets RateUsDone and ends that.
  if (store.GetInt(keys::RateUsDone) == 0 && store.GetInt(keys::RateUsPanel) >= 1) {
    Show(MainBG, false);
    Show(RateusBG, true);
  }
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBannerAd();
}

void MainMenuUI::Update() {
  ShowSoundState();
  Text* cash = CashText.Get();
  if (!cash) return;
  const int balance = world().store().GetInt(keys::Earning);
  // Written into a stack buffer, so the label's storage is reused and nothing is allocated.
  char buf[16];
  // The number may use 12 of the 16 bytes, which leaves room for the suffix: -2147483648 takes 11,
  // and 14 with " xp".
  char* end = std::to_chars(buf, buf + 12, balance).ptr;  // an int32 needs at most 11 chars
  std::memcpy(end, " xp", 3);
  cash->text.assign(buf, end + 3);
}

// The sound buttons follow the pause in effect, whoever set it (these buttons, the settings
// panel, a scene load): the one shown is the one whose press changes it.
void MainMenuUI::ShowSoundState() {
  // `shownMute_` starts at -1, which matches neither 0 nor 1, so the first frame sets both
  // buttons.
  const int muted = AudioListener::paused(world()) ? 1 : 0;
  if (muted == shownMute_) return;
  shownMute_ = muted;
  Show(SoundOffButton, muted != 0);
  Show(SoundOnButton, muted == 0);
}

void MainMenuUI::Click() {
  if (AudioSource* s = ClickSound.Get()) s->Play();
}

void MainMenuUI::FreeCash() {
  Click();
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowVideoServiceRewardedVideoAd();
}

void MainMenuUI::AboutUs() {
  Click();
  Show(MainBG, false);
  Show(AboutUsBG, true);
}

void MainMenuUI::AboutUsBack() {
  Click();
  Show(MainBG, true);
  Show(AboutUsBG, false);
}

void MainMenuUI::Settings() {
  Click();
  Show(SettingsBG, true);
  Show(MainBG, false);
}

void MainMenuUI::SettingsBack() {
  Click();
  Show(SettingsBG, false);
  Show(MainBG, true);
}

void MainMenuUI::MoreGamesButtonPressed() {
  Click();
  world().appServices().OpenURL(PlaystoreAccountURL);
}

// Joins the two parts with nothing between them, so the prefix must already end where the
// identifier begins.
std::string MainMenuUI::RatingLink() const {
  return storeListingPrefix_ + world().appServices().packageIdentifier();
}

void MainMenuUI::RateUsButtonPressed() {
  Click();
  // Saved before the link opens: going to the store page counts as done, whether or not a rating
  // is given there.
  world().store().SetInt(keys::RateUsDone, 1);
  world().appServices().OpenURL(RatingLink());
}

// No Click here, since RateUsButtonPressed plays it.
void MainMenuUI::RateNow() {
  Show(MainBG, true);
  Show(RateusBG, false);
  RateUsButtonPressed();
}

void MainMenuUI::RateUsLater() {
  Click();
  Show(MainBG, true);
  Show(RateusBG, false);
}

void MainMenuUI::PlayButtonPressed() {
  Click();
  // Nothing here waits for the ad; the load is requested straight after.
  AskInterstitial();
  Load(scene::LevelSelection);
}

void MainMenuUI::GarageButtonPressed() {
  Click();
  AskInterstitial();
  Load(scene::Garage);
}

// The menu's own sound and quality buttons last for this run only: nothing is saved.
void MainMenuUI::SoundOnButtonPressed() {
  Click();
  // `shownMute_` keeps its old value, so the next Update makes the same button switch once more,
  // with no visible effect.
  AudioListener::SetPause(world(), true);
  Show(SoundOffButton, true);
  Show(SoundOnButton, false);
}

void MainMenuUI::SoundOffButtonPressed() {
  AudioListener::SetPause(world(), false);
  Show(SoundOffButton, false);
  Show(SoundOnButton, true);
}

// Takes the engine's index, not the code the settings screen saves: 1 is low here but high there.
void MainMenuUI::ApplyQuality(int index) {
  Click();
  world().appServices().SetQualityLevel(index);
}

void MainMenuUI::LowQualityButtonPressed() { ApplyQuality(1); }
void MainMenuUI::MediumQualityButtonPressed() { ApplyQuality(2); }
void MainMenuUI::HighQualityButtonPressed() { ApplyQuality(3); }
void MainMenuUI::UltraQualityButtonPressed() { ApplyQuality(5); }

void MainMenuUI::PrivacyPolicyButtonPressed() {
  Click();
  world().appServices().OpenURL(PrivacyPolicyURL);
}

void MainMenuUI::PrivacyAccept() {
  // Keeps the notice hidden from the next Start on; the line below hides it now.
  world().store().SetInt(keys::PrivacyPanel, 1);
  Show(PrivacyPanel, false);
}

void MainMenuUI::Exit() {
  Click();
  world().appServices().Quit();
}

}  // namespace furrow
