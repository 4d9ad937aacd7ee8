/*
 * Drives a slider through a series of maxima and values, one tick per step, and checks that the
 * count beside it rewrites its text to match.
 */
#include "level/field_progress_count.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace furrow {
namespace {

// The count over the field bar names the bar's value and its maximum, after either changes.
TEST(FieldProgressCount, ShowsTheValueOverTheMaximum) {
  World world;
  GameObject* bar = world.CreateObject("CropsStatsBar");
  auto* slider = bar->AddComponent<Slider>();
  slider->SetWholeNumbers(true);
  auto* count = bar->AddComponent<FieldProgressCount>();
  count->bar = slider;
  count->label = world.CreateObject("CropsStatsCount", bar)->AddComponent<Text>();
  struct Step {
    float max, value;
    const char* shown;
  };
  // A value past the maximum shows as the maximum, so 31 of 30 reads 30 / 30. The last step keeps
  // 30 and raises the maximum alone, which must still change the text.
  for (const Step& s : {Step{30, 0, "0 / 30"}, Step{30, 12, "12 / 30"}, Step{30, 30, "30 / 30"},
                        Step{30, 31, "30 / 30"}, Step{36, 30, "30 / 36"}}) {
    slider->SetMaxValue(s.max);
    slider->SetValue(s.value);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(count->label->text, s.shown);
  }
}

}  // namespace
}  // namespace furrow
