#pragma once
// A sound emitter on an object: one main clip (Play/Stop/Pause) plus any number of one-shots laid
// over it. State only; the AudioSystem moves playback time along and hands it to the backend.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSystem;

class AudioSource : public Component {
 public:
  /// A clip played once on top of the main clip; it follows the source's volume, pitch and mute.
  struct OneShot {
    /// Unique over the run, so a backend can tell a new one-shot from one it already plays.
    uint64_t id = 0;
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    /// Seconds played so far.
    float time = 0.0f;
    /// Frame it was started in (its time starts counting the frame after), or -1.
    int startFrame = -1;
  };
  /// One-shots sounding at once on one source; a new one past this replaces the oldest.
  static constexpr size_t kMaxOneShots = 16;

  AudioSource();
  ~AudioSource() override;

  /// The main clip (Play plays it).
  AudioClipPtr clip;
  /// Source gain, 0..1 (clamped when mixed). Muting leaves it untouched.
  float volume = 1.0f;
  /// Playback speed: 1 normal, 2 an octave up. Playback time advances at this rate.
  float pitch = 1.0f;
  /// Silences the source while it keeps playing, so unmuting resumes where it would be.
  bool mute = false;
  /// The main clip starts over at its end instead of stopping.
  bool loop = false;
  /// Play the main clip whenever the source becomes active and enabled.
  bool playOnAwake = true;
  /// 0 = heard the same everywhere, 1 = placed at the object in 3D.
  float spatialBlend = 0.0f;
  /// Distance rolloff for 3D sound: full gain within minDistance, fading out to maxDistance.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  /// Keeps playing through the listener pause (menus' own sounds).
  bool ignoreListenerPause = false;
  /// Mixer group the sound is routed into; none means straight to the output.
  Ref<AudioMixerGroup> outputAudioMixerGroup;

  /// Starts the main clip from the beginning (from a pause as well). Nothing without a clip or
  /// while the source is inactive or disabled.
  void Play();
  /// Plays `oneShotClip` once on top of whatever sounds, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1.0f);
  /// Stops the main clip and every one-shot; time goes back to 0.
  void Stop();
  /// Holds the main clip and the one-shots where they are; UnPause continues, Play restarts.
  void Pause();
  /// Continues a paused main clip from where it was.
  void UnPause();

  /// The main clip is playing (true through the listener pause; false when paused or stopped).
  bool isPlaying() const { return playing_ && !paused_; }
  /// The main clip was paused with Pause().
  bool isPaused() const { return paused_; }
  /// Playback position of the main clip in seconds.
  float time() const { return time_; }
  /// Moves the main clip's playback position (clamped to the clip).
  void SetTime(float seconds);
  /// One-shots still sounding, oldest first.
  std::span<const OneShot> oneShots() const { return oneShots_; }

  /// What the backend plays at: clamped volume × the group's effective volume (mute not applied).
  float Gain() const;
  /// Unique over the run; stable for the source's life.
  uint64_t audioId() const { return audioId_; }
  /// Goes up on every Play(), so a backend knows to restart its voice.
  uint64_t playSerial() const { return playSerial_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  /// Moves playback on by `dt` real seconds; ends clips that ran out.
  void Advance(float dt);
  /// Joins or leaves the system's list of audible sources as its state requires.
  void UpdateRegistration();
  int StartFrame() const;
  bool audible() const { return playing_ || !oneShots_.empty(); }

  std::vector<OneShot> oneShots_;
  AudioSystem* system_ = nullptr;
  size_t systemIndex_ = 0;
  uint64_t audioId_ = 0;
  uint64_t playSerial_ = 0;
  int startedFrame_ = -1;
  float time_ = 0.0f;
  bool playing_ = false;  // main clip started and not yet ended or stopped (paused included)
  bool paused_ = false;
};

}  // namespace furrow
