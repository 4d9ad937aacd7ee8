#pragma once
// The main menu: shows the balance, grants the starting currency on the very first run, asks for
// the privacy notice until accepted and for a store rating after a level was played, and leads to
// level selection, the garage, the about and settings panels, sound, quality and two links.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSource;
class Text;

class MainMenuUI : public Behaviour {
 public:
  /// The addresses default to the build settings of the world (data/settings.json), when it wakes.
  void Awake() override;

  /// The balance.
  Ref<Text> CashText;
  /// The main menu panel.
  Ref<GameObject> MainBG;
  /// The about panel.
  Ref<GameObject> AboutUsBG;
  /// The settings panel.
  Ref<GameObject> SettingsBG;
  /// The rate-us panel.
  Ref<GameObject> RateusBG;
  /// The privacy notice.
  Ref<GameObject> PrivacyPanel;
  /// Address of the privacy policy.
  std::string PrivacyPolicyURL;
  /// Address of the maker's store page.
  std::string PlaystoreAccountURL;
  /// Click sound.
  Ref<AudioSource> ClickSound;
  /// Shown while sound is on; pressing it mutes.
  Ref<GameObject> SoundOnButton;
  /// Shown while sound is muted; pressing it unmutes.
  Ref<GameObject> SoundOffButton;

  void FreeCash();
  void AboutUs();
  void AboutUsBack();
  void Settings();
  void SettingsBack();
  void MoreGamesButtonPressed();
  void RateUsButtonPressed();
  void RateNow();
  void RateUsLater();
  void PlayButtonPressed();
  void GarageButtonPressed();
  void SoundOnButtonPressed();
  void SoundOffButtonPressed();
  void LowQualityButtonPressed();
  void MediumQualityButtonPressed();
  void HighQualityButtonPressed();
  void UltraQualityButtonPressed();
  void PrivacyPolicyButtonPressed();
  void PrivacyAccept();
  void Exit();

  /// The rating link: the store listing prefix followed by the package identifier.
  std::string RatingLink() const;

  void Start() override;
  void Update() override;

 private:
  void Click();
  void ApplyQuality(int index);
  void ShowSoundState();

  int shownMute_ = -1;
  std::string storeListingPrefix_;
};

}  // namespace furrow
