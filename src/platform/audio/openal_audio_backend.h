#pragma once
// Plays the audio model through OpenAL Soft. A fixed pool of AL sources is made when the device
// opens; each sounding main clip and each one-shot takes one voice from the pool while it sounds
// (when the pool runs dry the newest sounds go unheard). Each clip is uploaded once as 16-bit mono
// and kept for the backend's life. Positions are converted from our left-handed frame to OpenAL's
// right-handed one by negating z.
//
// Without a device (none present, or the name is unknown) the backend logs one line and then does
// nothing at all, so the game runs silently.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/services/diagnostics.h"

namespace furrow {

class OpenALAudioBackend : public AudioBackend {
 public:
  /// Voices made when no count is given.
  static constexpr int kDefaultVoices = 32;

  /// Opens `deviceName` (empty: the system's default device) with up to `maxVoices` voices.
  explicit OpenALAudioBackend(const std::string& deviceName = {}, int maxVoices = kDefaultVoices,
                              Diagnostics& diagnostics = Diagnostics::Stderr());
  ~OpenALAudioBackend() override;
  OpenALAudioBackend(const OpenALAudioBackend&) = delete;
  OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

  /// A device and context are open; false means the backend stays silent.
  bool isOpen() const { return context_ != nullptr; }
  /// Voices in the pool (0 without a device).
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  /// Voices sounding or held after the last Mix.
  int voicesInUse() const;
  /// Clips uploaded so far.
  size_t bufferCount() const { return buffers_.size(); }

  void Mix(const AudioMixState& state) override;

 private:
  Diagnostics& diagnostics_;
  /// One AL source of the pool and what it plays.
  struct Voice {
    unsigned int source = 0;
    /// AudioSource::audioId() for a main clip, OneShot::id for a one-shot.
    uint64_t key = 0;
    bool oneShot = false;
    bool inUse = false;
    /// Seen in this frame's state; voices not seen are stopped and freed.
    bool seen = false;
    bool playing = false;  // AL told to play (not paused)
    uint64_t playSerial = 0;
    const AudioClip* clip = nullptr;
  };

  Voice* FindVoice(uint64_t key, bool oneShot);
  Voice* TakeVoice(uint64_t key, bool oneShot);
  void FreeVoice(Voice& v);
  /// The AL buffer of `clip`, uploaded at first use; 0 for an empty clip.
  unsigned int Buffer(const AudioClipPtr& clip);
  /// Starts `v` on `clip` at `offset` seconds.
  void Start(Voice& v, const AudioClipPtr& clip, float offset, bool loop);
  /// Plays or pauses `v` as `shouldPlay` says.
  void Hold(Voice& v, bool shouldPlay);
  void Close();

  struct ClipBuffer {
    AudioClipPtr clip;  // held so its address is never reused for another clip
    unsigned int buffer = 0;
  };

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip*, ClipBuffer> buffers_;
  std::vector<int16_t> scratch_;  // conversion buffer for uploads
};

}  // namespace furrow
