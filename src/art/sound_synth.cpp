#include "art/sound_synth.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace furrow {

namespace {

constexpr float kTau = 6.28318530718f;

// A small deterministic noise source, so every run makes the same clips.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  uint32_t state_ = 0x1234567u;
};

std::vector<float> Samples(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * SoundSynth::kSampleRate), 0.0f);
}

AudioClipPtr Finish(const char* name, std::vector<float> s) {
  for (float& v : s) v = std::fmax(-1.0f, std::fmin(1.0f, v));
  return std::make_shared<const AudioClip>(name, std::move(s), SoundSynth::kSampleRate);
}

// A clunk whose pitch glides from `from` to `to` Hz, with a burst of noise at the strike.
AudioClipPtr Clunk(const char* name, float from, float to) {
  std::vector<float> s = Samples(0.35f);
  Noise noise;
  float phase = 0;
  const float n = static_cast<float>(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / SoundSynth::kSampleRate;
    const float u = static_cast<float>(i) / n;
    phase += kTau * (from + (to - from) * u) / SoundSynth::kSampleRate;
    const float body = std::sin(phase) * std::exp(-t * 9.0f) * 0.6f;
    const float strike = noise.Next() * std::exp(-t * 60.0f) * 0.5f;
    s[i] = body + strike + 0.2f * std::sin(phase * 2.76f) * std::exp(-t * 14.0f);
  }
  return Finish(name, std::move(s));
}

}  // namespace

AudioClipPtr SoundSynth::Click() {
  static const AudioClipPtr clip = [] {
    std::vector<float> s = Samples(0.04f);
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      s[i] = std::sin(kTau * 1800.0f * t) * std::exp(-t * 120.0f) * 0.7f;
    }
    return Finish("click", std::move(s));
  }();
  return clip;
}

AudioClipPtr SoundSynth::Hitch() {
  static const AudioClipPtr clip = Clunk("hitch", 180.0f, 260.0f);
  return clip;
}

AudioClipPtr SoundSynth::Unhitch() {
  static const AudioClipPtr clip = Clunk("unhitch", 260.0f, 150.0f);
  return clip;
}

AudioClipPtr SoundSynth::EngineLoop() {
  static const AudioClipPtr clip = [] {
    // 25 firing cycles a second over exactly one second: the loop's ends meet.
    std::vector<float> s = Samples(1.0f);
    Noise noise;
    const float firing = 25.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      const float cycle = std::fmod(t * firing, 1.0f);
      const float pulse = std::exp(-cycle * 7.0f);
      s[i] = 0.45f * pulse * std::sin(kTau * firing * 2.0f * t) + 0.25f * std::sin(kTau * firing * t) +
             0.08f * pulse * noise.Next();
    }
    return Finish("engine_loop", std::move(s));
  }();
  return clip;
}

AudioClipPtr SoundSynth::MusicLoop() {
  static const AudioClipPtr clip = [] {
    // Eight bars of a pentatonic tune over a slow bass, one note a beat at 120 beats a minute.
    const int melody[] = {0, 2, 4, 7, 9, 7, 4, 2, 0, 4, 7, 12, 9, 7, 4, 0};
    const int bass[] = {0, 0, 5, 5, 7, 7, 5, 0};
    const float beat = 0.5f;
    std::vector<float> s = Samples(beat * 16);
    auto note = [](int semis, float root) { return root * std::pow(2.0f, static_cast<float>(semis) / 12.0f); };
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      const int b = static_cast<int>(t / beat);
      const float inBeat = t - static_cast<float>(b) * beat;
      const float lead = std::sin(kTau * note(melody[b % 16], 392.0f) * t) * std::exp(-inBeat * 5.0f);
      const float low = std::sin(kTau * note(bass[(b / 2) % 8], 98.0f) * t);
      // Fade the first and last few milliseconds so the loop point does not click.
      const float edge = std::fmin(1.0f, std::fmin(t, beat * 16 - t) / 0.01f);
      s[i] = edge * (0.35f * lead + 0.2f * low);
    }
    return Finish("music_loop", std::move(s));
  }();
  return clip;
}

}  // namespace furrow
