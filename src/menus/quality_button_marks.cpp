/*
 * Repaints the captions only when the quality level differs from shown_, whose starting -1 makes a
 * first level of 0 paint.
 */
#include "menus/quality_button_marks.h"

#include "platform/core/world.h"
#include "platform/services/app_services.h"
#include "platform/ui/text.h"

namespace furrow {

void QualityButtonMarks::Update() {
  const int level = world().appServices().GetQualityLevel();
  if (level == shown_) return;
  shown_ = level;
  for (const Mark& m : marks)
    if (Text* t = m.caption.Get()) t->color = m.level == level ? kMarked : kPlain;
}

}  // namespace furrow
