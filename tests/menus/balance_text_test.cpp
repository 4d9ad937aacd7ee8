#include "menus/balance_text.h"

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "vocabulary/save_keys.h"

namespace furrow {
namespace {

using testing::kFrame;
using testing::MenuWorld;

// A balance label shows the saved balance as soon as it is shown and follows every later change
// of it, also one made while it was hidden.
TEST(BalanceText, FollowsTheSavedBalanceWhileShown) {
  MenuWorld w;
  w.store.SetInt(keys::Earning, 600);
  GameObject* o = w.Object("VehicleCashText");
  Text* text = o->AddComponent<Text>();
  o->AddComponent<BalanceText>();
  EXPECT_EQ(text->text, "600 xp");
  w.store.SetInt(keys::Earning, 1100);  // a level's reward
  w.world.Tick(kFrame);
  EXPECT_EQ(text->text, "1100 xp");
  o->SetActive(false);
  w.store.SetInt(keys::Earning, -5);
  w.world.Tick(kFrame);
  EXPECT_EQ(text->text, "1100 xp") << "hidden, it waits";
  o->SetActive(true);
  EXPECT_EQ(text->text, "-5 xp");
}

}  // namespace
}  // namespace furrow
