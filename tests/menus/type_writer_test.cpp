/*
 * Checks the two typing effects and the helper that splits text into typing steps. The objective
 * panel reads the selected level from the store each time it is shown, fills in number and name,
 * and types the description with a sound for each character. The simpler effect reveals growing
 * prefixes of one string. Tests advance the world in small fixed frames and compare the visible
 * text at chosen moments, with the routine count showing whether typing is still running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vocabulary/save_keys.h"
#include "menu_fixture.h"
#include "menus/type_writer_effect.h"
#include "menus/type_writer_effects.h"
#include "menus/type_writer_units.h"
#include "platform/audio/audio_source.h"

namespace furrow {
namespace {

using testing::MenuWorld;

constexpr float kStep = 0.025f;  // frames that land between the typing steps

AudioClipPtr Clip(const char* name) {
  // The clip is silence: 441,000 zero samples at 44,100 per second.
  return std::make_shared<const AudioClip>(name, std::vector<float>(44100 * 10, 0.0f), 44100);  // 10 s: outlasts a test
}

class ObjectivePanelTest : public ::testing::Test {
 protected:
  // The level-objective panel, enabled when `Open` is called.
  TypeWriterEffects* Build() {
    // Stays inactive so a test can still change the store or the component between Build and Open.
    // Changes to the selected level after Open are only seen when the panel is shown again.
    panel = w.Object("LevelObjectivePanel", false);
    fx = panel->AddComponent<TypeWriterEffects>();
    fx->LevelObjectiveText = w.Object("LevelObjectiveText")->AddComponent<Text>();
    fx->LevelNumberTxt = w.Object("LevelNumberTxt")->AddComponent<Text>();
    fx->LevelNameTxt = w.Object("LevelNameTxt")->AddComponent<Text>();
    // The last description is empty on purpose, for the test that selects index 4.
    fx->LevelsDescription = {"Plough", "Seed it", "Water", "Reap", ""};
    fx->LevelNames = {"Low Field", "Hill", "Pond", "Barn", "Orchard"};
    source = w.Object("efxSource")->AddComponent<AudioSource>();
    // Keeps the source quiet by itself, so recorded one-shots can only come from typing.
    source->playOnAwake = false;
    fx->efxSource = source;
    fx->typeSound1 = Clip("type1");
    fx->typeSound2 = Clip("type2");
    return fx;
  }
  void Open() { panel->SetActive(true); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame count. As a float, kStep is slightly above 0.025, so
    // 0.2 / kStep falls just below 8 and plain truncation would run 7 frames.
    for (int i = static_cast<int>(seconds / kStep + 0.5); i > 0; --i) w.world.Tick(kStep);
  }
  const std::string& Typed() const { return fx->LevelObjectiveText->text; }

  MenuWorld w;
  GameObject* panel = nullptr;
  TypeWriterEffects* fx = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(ObjectivePanelTest, TypesTheChosenLevelsObjectiveWithASoundPerCharacter) {
  w.store.SetInt(keys::SELECTEDLEVEL, 3);
  Build();
  Open();
  EXPECT_EQ(fx->LevelNumberTxt->text, "4") << "the player's number: the stored index plus one";
  EXPECT_EQ(fx->LevelNameTxt->text, "Barn");
  // No frame has been ticked since Open, so this character was typed during activation itself.
  EXPECT_EQ(Typed(), "R") << "the first character comes at once";
  Run(0.2);
  EXPECT_EQ(Typed(), "Re");
  Run(0.4);
  EXPECT_EQ(Typed(), "Reap");
  ASSERT_EQ(source->oneShots().size(), 4u);
  EXPECT_GE(source->pitch, fx->lowPitchRange);
  EXPECT_LE(source->pitch, fx->highPitchRange);
  Run(0.2);
  EXPECT_EQ(w.world.routineCount(), 0u) << "ends after the last character's wait";
}

TEST_F(ObjectivePanelTest, EmptyDescriptionTypesNothingAndStaysSilent) {
  w.store.SetInt(keys::SELECTEDLEVEL, 4);
  Build();
  Open();
  Run(1.0);
  EXPECT_EQ(Typed(), "");
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(ObjectivePanelTest, LevelWithoutADescriptionTypesNothing) {
  // Index 40 is far beyond the five-entry lists: the number is still shown, but name and
  // description stay empty.
  w.store.SetInt(keys::SELECTEDLEVEL, 40);
  Build();
  Open();
  Run(0.5);
  EXPECT_EQ(fx->LevelNumberTxt->text, "41");
  EXPECT_EQ(fx->LevelNameTxt->text, "") << "no name past the list";
  EXPECT_EQ(Typed(), "");
}

TEST_F(ObjectivePanelTest, MissingSecondSoundTypesSilently) {
  w.store.SetInt(keys::SELECTEDLEVEL, 1);
  // The first sound is still assigned, yet no one-shot is expected: one missing clip silences the
  // typing without stopping it.
  Build()->typeSound2 = nullptr;
  Open();
  Run(2.0);
  EXPECT_EQ(Typed(), "Seed it");
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(ObjectivePanelTest, WritingOffShowsTheNumberOnly) {
  w.store.SetInt(keys::SELECTEDLEVEL, 2);
  Build()->isWriting = false;
  Open();
  Run(2.0);
  EXPECT_EQ(fx->LevelNumberTxt->text, "3");
  EXPECT_EQ(Typed(), "");
}

TEST_F(ObjectivePanelTest, HidingStopsTypingAndShowingStartsOver) {
  w.store.SetInt(keys::SELECTEDLEVEL, 1);
  Build();
  Open();
  Run(0.3);
  EXPECT_EQ(Typed(), "Se");
  // Hiding the panel ends the typing for good. Showing it again does not resume at "Se" but reads
  // the store anew and begins with the new level's first letter.
  panel->SetActive(false);
  Run(1.0);
  EXPECT_EQ(Typed(), "Se") << "the text stays as far as it got";
  w.store.SetInt(keys::SELECTEDLEVEL, 0);
  panel->SetActive(true);
  EXPECT_EQ(Typed(), "P");
  EXPECT_EQ(fx->LevelNumberTxt->text, "1");
  EXPECT_EQ(fx->LevelNameTxt->text, "Low Field");
}

TEST_F(ObjectivePanelTest, TypingStandsStillWhileThePauseHoldsTime) {
  Build();
  Open();
  // Forty frames pass, but at a scale of 0 they add no game time, so the wait for the second
  // character does not advance. It continues once the scale is back at 1.
  w.world.time().timeScale = 0.0f;
  Run(1.0);
  EXPECT_EQ(Typed(), "P");
  w.world.time().timeScale = 1.0f;
  Run(0.3);
  EXPECT_EQ(Typed(), "Pl");
}

TEST(TypeWriterEffectTest, RevealsGrowingPrefixesOneStepPerDelay) {
  MenuWorld w;
  GameObject* o = w.Object("TypeWriter", false);
  // The first sample expects an empty string, so the effect must clear this text before revealing
  // anything.
  Text* text = o->AddComponent<Text>("placeholder");
  auto* tw = o->AddComponent<TypeWriterEffect>();
  tw->fullText = "abc";
  o->SetActive(true);
  // Start runs in the first frame; sample half-way between the steps.
  const struct {
    double at;
    const char* shown;
  } samples[] = {{0.05, ""}, {0.15, "a"}, {0.25, "ab"}, {0.35, "abc"}};
  double t = 0;
  for (const auto& s : samples) {
    // The small tolerance keeps rounding in the running sum from costing an extra frame when t has
    // practically reached the sample time.
    while (t + 1e-9 < s.at) {
      w.world.Tick(kStep);
      t += kStep;
    }
    EXPECT_EQ(text->text, s.shown) << "at " << s.at;
    EXPECT_EQ(tw->currentText, s.shown);
    EXPECT_EQ(w.world.routineCount(), 1u) << "still running at " << s.at;
  }
  for (int i = 0; i < 4; ++i) w.world.Tick(kStep);  // to 0.45
  EXPECT_EQ(w.world.routineCount(), 0u) << "ends at 0.4 s";
  EXPECT_EQ(text->text, "abc");
}

TEST(TypeWriterUnitsTest, CharactersOutsideTheBasicPlaneTakeTwoSteps) {
  std::vector<size_t> ends;
  TypeWriterUnits::PrefixEnds("ab", ends);
  EXPECT_EQ(ends, (std::vector<size_t>{1, 2}));
  // The characters take 1, 2, 4 and 1 bytes. The sheaf counts as two steps, as in UTF-16: the
  // first repeats the end at 3, so its bytes are never cut apart, and the second moves to 7. The
  // literal is split before "b" because the compiler would otherwise read that letter as another
  // hex digit of the escape.
  const std::string mixed = "a\xC3\xA9\xF0\x9F\x8C\xBE" "b";  // a, e-acute, a sheaf of rice, b
  TypeWriterUnits::PrefixEnds(mixed, ends);
  EXPECT_EQ(ends, (std::vector<size_t>{1, 3, 3, 7, 8}));
  TypeWriterUnits::PrefixEnds("\xFF" "a", ends);  // a stray byte counts as one unit
  EXPECT_EQ(ends, (std::vector<size_t>{1, 2}));
  // The same vector is reused while it still holds earlier results, so PrefixEnds must replace its
  // contents and not append to them.
  TypeWriterUnits::PrefixEnds("", ends);
  EXPECT_TRUE(ends.empty());
}

}  // namespace
}  // namespace furrow
