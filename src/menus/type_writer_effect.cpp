#include "menus/type_writer_effect.h"

#include <vector>

#include "menus/type_writer_units.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace furrow {

void TypeWriterEffect::Start() { StartRoutine(ShowText()); }

Routine TypeWriterEffect::ShowText() {
  std::vector<size_t> ends;
  TypeWriterUnits::PrefixEnds(fullText, ends);
  // Step 0 shows the empty text, step n the whole of it: n + 1 steps.
  for (size_t i = 0; i <= ends.size(); ++i) {
    currentText.assign(fullText, 0, i == 0 ? 0 : ends[i - 1]);
    if (Text* t = gameObject()->GetComponent<Text>()) t->text = currentText;
    co_await Wait(delay);
  }
}

}  // namespace furrow
