#pragma once
// The first scene: resets the per-launch keys, keeps the screen awake, shows the splash for 2 s,
// then loads the next scene while a bar and a percentage fill.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class Slider;
class Text;

class Splash : public Behaviour {
 public:
  /// The load has been started.
  bool loadScene = false;
  /// The scene to load after the splash.
  std::string LoadingSceneName;
  /// The percentage text.
  Ref<Text> loadingText;
  /// The progress bar (0..1); its object is hidden until the load starts.
  Ref<Slider> sliderBar;
  /// The 2 s wait is over.
  bool loading = false;

  void Start() override;
  void Update() override;

 private:
  Routine HoldSplash();
  Routine Load(std::string scene);
};

}  // namespace furrow
