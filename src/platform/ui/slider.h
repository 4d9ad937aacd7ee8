#pragma once
// A value bar (progress bars, garage stat bars). The value always lies in [minValue, maxValue]:
// setting it, or moving either end, clamps it (and rounds it with wholeNumbers). When it changes,
// onValueChanged runs and the optional fill and handle rectangles follow (left to right).

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace furrow {

class Slider : public Component {
 public:
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  /// Moves one end; the value is clamped into the new range. NaN is ignored.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  /// Sets the value, clamped into range (rounded with wholeNumbers). NaN is ignored.
  void SetValue(float v);
  /// Sets the value without running onValueChanged.
  void SetValueWithoutNotify(float v);
  void SetWholeNumbers(bool on);
  /// Where the value lies in the range, 0..1 (0 when the range is empty).
  float normalizedValue() const;

  /// Runs with the new value whenever it changes.
  std::function<void(float)> onValueChanged;
  /// Stretched from the left edge to the value (its anchorMax.x follows normalizedValue).
  Ref<RectTransform> fillRect;
  /// Placed at the value (its anchors' x follow normalizedValue).
  Ref<RectTransform> handleRect;

  /// Brings fillRect and handleRect to the current value.
  void UpdateVisuals();
  void OnEnable() override { UpdateVisuals(); }

 private:
  void Apply(float v, bool notify);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace furrow
