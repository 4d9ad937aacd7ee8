#pragma once
// A balance label that follows the saved "Earning" while it is shown, as the number followed by
// " xp": whatever pays or charges (a level's reward, a video's, a purchase) shows at once. It
// rewrites the text only when the balance has changed, into the text's own storage.

#include <cstdint>

#include "platform/core/behaviour.h"

namespace furrow {

class BalanceText : public Behaviour {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  void Show();

  bool shown_ = false;
  int32_t balance_ = 0;
};

}  // namespace furrow
