#pragma once
// A sound held in memory: mono float samples at a sample rate. Clips are shared assets, so sources
// hold them through shared pointers and the art code can build them once for the whole run.

#include <memory>
#include <string>
#include <vector>

namespace furrow {

class AudioClip {
 public:
  AudioClip() = default;
  /// A clip of mono samples in [-1, 1]; a sample rate of 0 or less is taken as 44100.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  /// Name for logs and lookups.
  std::string name;
  /// Mono samples in [-1, 1].
  std::vector<float> samples;
  /// Samples per second.
  int sampleRate = 44100;

  /// Duration in seconds.
  float length() const;
};

/// How sources and game code hold clips.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace furrow
