#pragma once
// The level-objective panel: each time it is enabled it shows the chosen level's number and name
// and types that level's objective, with a slightly varied typing sound per character.

#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class AudioSource;
class Text;

class TypeWriterEffects : public Behaviour {
 public:
  /// Receives the typed objective.
  Ref<Text> LevelObjectiveText;
  /// Shows the level number as the player counts: the saved index plus one.
  Ref<Text> LevelNumberTxt;
  /// Shows the level's name (optional).
  Ref<Text> LevelNameTxt;
  /// One objective per level, indexed by "SELECTEDLEVEL".
  std::vector<std::string> LevelsDescription;
  /// One name per level, indexed like the descriptions (optional).
  std::vector<std::string> LevelNames;
  /// Plays the typing sounds.
  Ref<AudioSource> efxSource;
  /// The two typing sounds.
  AudioClipPtr typeSound1;
  AudioClipPtr typeSound2;
  /// Typing sounds on.
  bool SoundPlay = true;
  /// Typing on; when false the objective stays empty.
  bool isWriting = true;
  /// Wait after each character, seconds.
  float letterPause = 0.2f;
  /// Pitch range of a typing sound, both ends included.
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;

  /// Shows the whole message at once.
  void Skip(Text* WritablText, const std::string& Messagetext);
  /// Types the message one character per letterPause (a routine of this panel's object).
  Routine TypeText(Ref<Text> WritablText, std::string Messagetext);
  /// Plays one of `clips` at a random pitch, on top of whatever plays on efxSource.
  void RandomizeSE(std::span<const AudioClipPtr> clips);

  void OnEnable() override;
};

}  // namespace furrow
