#pragma once
// The menu music lives across scene loads so it does not restart at every menu; it plays only
// while one of its scenes is shown and rests (paused, to go on where it was) in the others, so
// a level's own music plays alone.

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSource;
class SceneManager;

class MenuMusic : public Behaviour {
 public:
  /// The music.
  Ref<AudioSource> music;
  /// The scenes it plays in.
  std::vector<std::string> playsIn;

  void Start() override;
  void Update() override;

 private:
  void Follow(const std::string& scene);

  SceneManager* scenes_ = nullptr;
  int seenLoads_ = -1;
};

}  // namespace furrow
