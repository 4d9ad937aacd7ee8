#pragma once
// The settings panel: sound, graphics quality and steering mode. Each choice applies at once, is
// highlighted in yellow and saved; when the controller starts it reads the three back.

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"

namespace furrow {

class Image;
class Text;

class MainMenu_SettingsScreen : public Behaviour {
 public:
  /// The chosen option's tint (255, 235, 4, 255) and every other option's (white).
  static constexpr Color kHighlight{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  static constexpr Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};

  /// Labels of the low, medium and top quality options.
  Ref<Text> LowText;
  Ref<Text> MediumText;
  Ref<Text> HighText;
  /// The steering options.
  Ref<Image> Tilt;
  Ref<Image> Arrows;
  Ref<Image> Steering;
  /// The sound options.
  Ref<Image> SoundOn;
  Ref<Image> SoundOff;

  /// Mute and save / unmute and save.
  void PauseSound();
  void ResumeSound();
  /// Apply a quality level and save.
  void Low();
  void Medium();
  void High();
  void Ultra();
  /// Set the steering mode and save.
  void TiltControls();
  void ArrowsControls();
  void SteeringControls();

  /// The saved choices, applied without saving.
  void CheckSound();
  void CheckQuality();
  void CheckControls();

  void Start() override;

 private:
  void SetSound(bool muted);
  void SetQualityTints(bool low, bool medium, bool high);
  void SetTilt();
  void SetArrows();
  void SetSteering();
};

}  // namespace furrow
