/*
 * Polls the saved balance on each frame and rebuilds the label only when the number differs from
 * the last one written.
 */
#include "menus/balance_text.h"

#include <charconv>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "vocabulary/save_keys.h"

namespace furrow {

void BalanceText::OnEnable() {
  shown_ = false;  // the store may have changed while hidden
  Show();
}

void BalanceText::Update() { Show(); }

void BalanceText::Show() {
  const int32_t balance = world().store().GetInt(keys::Earning);
  if (shown_ && balance == balance_) return;
  Text* text = gameObject()->GetComponent<Text>();
  if (!text) return;
  char buf[16];
  char* end = std::to_chars(buf, buf + 12, balance).ptr;  // an int32 needs at most 11 chars
  std::memcpy(end, " xp", 3);
  text->text.assign(buf, end + 3);
  // Recorded only after the text is written, so while there is no Text component the next frame
  // tries again.
  balance_ = balance;
  shown_ = true;
}

}  // namespace furrow
