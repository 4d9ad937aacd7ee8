#pragma once
// The count on the field progress bar: the bar's value and its maximum as "12 / 30", rewritten
// only when either changes.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class Slider;
class Text;

class FieldProgressCount : public Behaviour {
 public:
  Ref<Slider> bar;
  Ref<Text> label;

  void OnEnable() override;
  void Update() override;

 private:
  int value_ = -1;
  int max_ = -1;
};

}  // namespace furrow
