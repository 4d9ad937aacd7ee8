#pragma once
// The game's sounds, synthesized instead of loaded: short effects (click, hitch, unhitch), an
// engine loop and a music loop. Each clip is made once per run and shared.

#include "platform/audio/audio_clip.h"

namespace furrow {

class SoundSynth {
 public:
  /// Sample rate of every synthesized clip.
  static constexpr int kSampleRate = 22050;

  /// A short button click (about 40 ms).
  static AudioClipPtr Click();
  /// A machine hitching on: a metallic clunk rising in pitch (about 0.35 s).
  static AudioClipPtr Hitch();
  /// A machine left behind: the clunk falling in pitch (about 0.35 s).
  static AudioClipPtr Unhitch();
  /// A diesel idle that loops without a click (1 s, a whole number of firing cycles).
  static AudioClipPtr EngineLoop();
  /// A calm tune of eight bars that loops (about 8 s).
  static AudioClipPtr MusicLoop();
};

}  // namespace furrow
