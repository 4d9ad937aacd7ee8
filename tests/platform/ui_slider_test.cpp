// Sliders keep their value inside [minValue, maxValue] however it is set.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

using namespace furrow;

namespace {

class SliderTest : public ::testing::Test {
 protected:
  World world;
  Slider* slider = world.CreateObject("CropsStatsSlider")->AddComponent<Slider>();
  std::vector<float> changes;
};

// The table covers both ends, rounding before the clamp's result is read (3.6 gives 4, 2.4 gives
// 2), a range of a single value, and ends given in reverse: with 10 and 0, setting 20 still gives
// 10 and setting -5 gives 0.
TEST_F(SliderTest, SetValueClampsIntoRange) {
  struct Case {
    float min, max;
    bool whole;
    float set, want;
  } cases[] = {
      {0, 1, false, 0.45f, 0.45f}, {0, 1, false, 2, 1},      {0, 1, false, -1, 0},
      {5, 10, false, 0, 5},        {0, 10, true, 3.4f, 3},    {0, 10, true, 3.6f, 4},
      {0, 10, true, 12, 10},       {0, 10, true, -0.4f, 0},   {0.5f, 2.5f, true, 2.4f, 2},
      {0, 0, false, 3, 0},         {10, 0, false, 20, 10},    {10, 0, false, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "] whole " << c.whole << " set " << c.set);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    // The slider is shared by all cases, and the setters above may reclamp the value left by the
    // last one. Setting the value last makes the result depend on this case alone.
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.want);
  }
}

TEST_F(SliderTest, MovingAnEndReclampsTheValueAndReportsIt) {
  slider->onValueChanged = [this](float v) { changes.push_back(v); };
  slider->SetMaxValue(10);
  slider->SetValue(8);
  slider->SetMaxValue(5);
  EXPECT_FLOAT_EQ(slider->value(), 5);
  slider->SetMaxValue(10);
  EXPECT_FLOAT_EQ(slider->value(), 5) << "widening leaves the value where it is";
  slider->SetValue(1);
  slider->SetMinValue(3);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // Lowering the maximum turns 8 into 5 and raising the minimum turns 1 into 3, both reported like
  // a direct set. Widening back to 10 adds no entry.
  EXPECT_EQ(changes, (std::vector<float>{8, 5, 1, 3}));
}

TEST_F(SliderTest, ValueSetBeforeTheMaximumIsClampedByTheOldOne) {
  // Progress bars must get their maximum first: the default range is 0..1.
  slider->SetValue(3);
  slider->SetMaxValue(10);
  // The 3 was cut to 1 when it was set and is not remembered, so a wider range does not bring it
  // back.
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(SliderTest, ReportsOnlyRealChangesAndNotWhenAskedNotTo) {
  slider->onValueChanged = [this](float v) { changes.push_back(v); };
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(7);  // clamps to 1
  slider->SetValue(9);  // still 1
  slider->SetValueWithoutNotify(0.25f);
  // The repeated 0.5 is silent, 7 arrives as 1, 9 clamps to the same 1 and is silent, and 0.25
  // changes the value without a report.
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(SliderTest, NotANumberIsIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  slider->SetValue(0.75f);
  // Ordered comparisons with NaN are false, so a plain range check could let it through; each of
  // the three setters has to refuse it and keep what it had.
  slider->SetValue(nan);
  slider->SetMaxValue(nan);
  slider->SetMinValue(nan);
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(slider->maxValue(), 1);
  EXPECT_FLOAT_EQ(slider->minValue(), 0);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  RectTransform* fill = world.CreateObject("Fill", slider->gameObject())->AddComponent<RectTransform>();
  RectTransform* handle = world.CreateObject("Handle", slider->gameObject())->AddComponent<RectTransform>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->SetMaxValue(20);
  slider->SetValue(5);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
  // 5 out of 20 is 0.25: the fill stretches from 0 to there, while both anchors of the handle sit
  // on that point.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.25f);
  EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.25f);
  // The value stays 5, but its share of the range drops to (5 - 5) / (20 - 5) = 0, so the fill
  // must be updated even though the value did not change.
  slider->SetMinValue(5);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0);
}

}  // namespace
