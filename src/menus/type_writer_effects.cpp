/*
 * Fills the number and name labels from the saved level index on enabling, then starts a routine
 * that types the objective. TypeText clears what Skip wrote and, if isWriting is on, appends the
 * text step by step, with RandomizeSE sounding a clip at each step while both clips are set and
 * SoundPlay is on.
 */
#include "menus/type_writer_effects.h"

#include <array>

#include "vocabulary/save_keys.h"
#include "menus/type_writer_units.h"
#include "platform/core/world.h"
#include "platform/audio/audio_source.h"
#include "platform/services/random.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

namespace furrow {

void TypeWriterEffects::OnEnable() {
  const int32_t level = world().store().GetInt(keys::SELECTEDLEVEL);
  // The buttons count from 1; the store keeps the index.
  if (Text* number = LevelNumberTxt.Get()) number->text = std::to_string(static_cast<int64_t>(level) + 1);
  const auto at = [level](const std::vector<std::string>& list) {
    // A level outside the list shows nothing rather than reading past it.
    return level >= 0 && static_cast<size_t>(level) < list.size() ? list[static_cast<size_t>(level)] : std::string();
  };
  if (Text* name = LevelNameTxt.Get()) name->text = at(LevelNames);
  const std::string message = at(LevelsDescription);
  Skip(LevelObjectiveText.Get(), message);
  StartRoutine(TypeText(LevelObjectiveText, message));
}

void TypeWriterEffects::Skip(Text* WritablText, const std::string& Messagetext) {
  if (!WritablText) return;
  WritablText->text.clear();
  WritablText->text = Messagetext;
}

// Both parameters are taken by value because the routine outlives the OnEnable call whose local
// message it receives.
Routine TypeWriterEffects::TypeText(Ref<Text> WritablText, std::string Messagetext) {
  if (Text* t = WritablText.Get()) t->text.clear();
  if (!isWriting) co_return;
  std::vector<size_t> ends;
  TypeWriterUnits::PrefixEnds(Messagetext, ends);
  size_t shown = 0;
  for (size_t end : ends) {
    // A four-byte character at the start gives ends 0 and 4: the first step appends nothing but
    // still sounds and waits, the second appends all four bytes.
    if (Text* t = WritablText.Get()) t->text.append(Messagetext, shown, end - shown);
    shown = end;
    if (typeSound1 && typeSound2 && SoundPlay) {
      const std::array<AudioClipPtr, 2> clips{typeSound1, typeSound2};
      RandomizeSE(clips);
    }
    co_await Wait(letterPause);
  }
}

void TypeWriterEffects::RandomizeSE(std::span<const AudioClipPtr> clips) {
  if (clips.empty()) return;
  // The lookup below relies on an exclusive upper bound: two clips must give 0 or 1.
  const int index = Random::Of(world()).Range(0, static_cast<int>(clips.size()));
  const float pitch = Random::Of(world()).Range(lowPitchRange, highPitchRange);  // both ends included
  if (AudioSource* s = efxSource.Get()) {
    s->pitch = pitch;
    s->PlayOneShot(clips[static_cast<size_t>(index)]);
  }
}

}  // namespace furrow
