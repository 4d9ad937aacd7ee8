/*
 * Keeps a text in step with a slider by comparing rounded values each frame and formatting only on
 * a difference.
 */
#include "level/field_progress_count.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace furrow {

void FieldProgressCount::OnEnable() {
  // -1 matches no bar value of 0 or more, so the Update below rewrites the label even if the bar
  // has not moved.
  value_ = max_ = -1;
  Update();
}

void FieldProgressCount::Update() {
  const Slider* s = bar.Get();
  Text* t = label.Get();
  if (!s || !t) return;
  // lround takes halves away from zero: 11.5 of 30 reads "12 / 30".
  const int value = static_cast<int>(std::lround(s->value()));
  const int max = static_cast<int>(std::lround(s->maxValue()));
  if (value == value_ && max == max_) return;
  value_ = value;
  max_ = max;
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%d / %d", value, max);
  t->text.assign(buf, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace furrow
