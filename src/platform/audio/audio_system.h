#pragma once
// Runs the audio each frame: after LateUpdate it advances every audible source by the frame's real
// time (nothing moves while the listener is paused), ends clips that ran out, and hands the state
// to the backend. It also owns the game's mixers, which outlive scene loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/world_system.h"

namespace furrow {

class AudioListener;
class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  /// Starts with the silent backend.
  AudioSystem();
  ~AudioSystem() override;

  /// Replaces the backend (the window runner installs OpenAL). Null means silent.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() const { return *backend_; }

  /// Adds a mixer owned by this system.
  AudioMixer& AddMixer(std::string name);
  /// The mixer of that name, or nullptr.
  AudioMixer* FindMixer(std::string_view name) const;

  /// Sources that are playing, paused or sounding a one-shot (unordered).
  const std::vector<AudioSource*>& audibleSources() const { return audible_; }
  /// The listener in use: the one enabled last, or nullptr.
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  /// True from BeginFrame to EndFrame: a clip started then starts counting the frame after.
  bool inFrame() const { return inFrame_; }

  void BeginFrame(World& world) override;
  void EndFrame(World& world) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Join(AudioSource* s);
  void Leave(AudioSource* s);
  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);

  std::unique_ptr<AudioBackend> backend_;
  std::vector<std::unique_ptr<AudioMixer>> mixers_;
  std::vector<AudioSource*> audible_;
  std::vector<AudioSource*> advancing_;  // copy walked while sources leave the list
  std::vector<AudioListener*> listeners_;
  bool inFrame_ = false;
};

}  // namespace furrow
