#pragma once
// Marks the main menu's quality button that matches the quality level in use: its caption turns
// the highlight colour, the others stay plain. The buttons only apply a level for the run and
// keep no state of their own, so this reads the level from the app services each frame and
// repaints only when it changes (from this menu, the settings panel or anywhere else).

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"

namespace furrow {

class Text;

class QualityButtonMarks : public Behaviour {
 public:
  static constexpr Color kMarked{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};  // as the settings panel
  static constexpr Color kPlain = Color::White();

  /// One button's caption and the quality level its button applies.
  struct Mark {
    Ref<Text> caption;
    int level = 0;
  };
  std::vector<Mark> marks;

  void Update() override;

 private:
  int shown_ = -1;
};

}  // namespace furrow
