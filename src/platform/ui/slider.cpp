/*
 * Every setter goes through Apply, which clamps, rounds, stores, moves the visuals and then
 * notifies. Changing an end or the rounding therefore can change the value and run onValueChanged
 * too.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace furrow {

void Slider::SetMinValue(float v) {
  if (std::isnan(v)) return;
  min_ = v;
  Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) return;
  max_ = v;
  Apply(value_, true);
}

void Slider::SetValue(float v) { Apply(v, true); }

void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Apply(value_, true);
}

void Slider::Apply(float v, bool notify) {
  if (std::isnan(v)) return;
  // A range given backwards still holds the value between its two ends.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) {
    float r = std::round(v);
    // Rounding can step outside fractional ends: in 0..2.6, 2.6 rounds to 3 and is brought back to
    // 2. In 0.2..0.8 neither 1 nor 0 fits, so 0.6 stays.
    if (r > hi) r -= 1.0f;
    else if (r < lo) r += 1.0f;
    if (r >= lo && r <= hi) v = r;  // with no whole number in range, keep the clamped value
  }
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Runs last, so the callback sees the new value and the moved rectangles.
  if (changed && notify && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
  // A backwards range works because both signs flip: from 10 to 0, value 2 gives -8 / -10 = 0.8.
  const float span = max_ - min_;
  if (span == 0.0f) return 0.0f;
  return std::clamp((value_ - min_) / span, 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = t;
  }
  if (RectTransform* handle = handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

}  // namespace furrow
