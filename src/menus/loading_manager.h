#pragma once
// The scene loader of every scene after the splash: shows the loading panel, holds it for 5 s,
// then loads the requested scene while the panel's bar fills; the new scene shows only after the
// full bar has been drawn.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;
class Slider;

class LoadingManager : public Behaviour {
 public:
  /// The scene's loader; set when it is created and again when it starts.
  static inline Ref<LoadingManager> instance;

  /// The load has been started.
  bool loadScene = false;
  /// The scene to load, from the last LoadScene call.
  std::string SceneName;
  /// The loading panel, hidden until a load is requested.
  Ref<GameObject> LoadingPanel;
  /// The panel's progress bar (0..1); its object is hidden until the load starts.
  Ref<Slider> sliderBar;
  /// The 5 s wait is over.
  bool loading = false;

  /// Time back to normal, sound state reapplied, panel shown; the load follows after 5 s.
  void LoadScene(const std::string& Scene);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine HoldPanel();
  Routine Load(std::string scene);
};

}  // namespace furrow
