/*
 * Drives the vehicle selection screen by calling its button handlers and reads back labels, shown
 * objects, toasts and saved values. Garage fills in the component on an inactive holder and
 * activates it last, so whatever the opening is to find in the store must be written before a
 * Garage is made. Some results are there when a handler returns and others are read after a tick.
 * MenuWorld holds the world and the store and must outlive the Garage that refers to it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "vocabulary/save_keys.h"
#include "menu_fixture.h"
#include "menus/vehicle_selection.h"
#include "platform/core/prefab.h"
#include "platform/ui/slider.h"

namespace furrow {
namespace {

using testing::kFrame;
using testing::MenuWorld;

// A garage of three tractors: the free one, one for 1500 and one for 5000.
class Garage {
 public:
  explicit Garage(MenuWorld& w) : w_(w) {
    GameObject* holder = w.Object("VehicleSelection", false);
    v = holder->AddComponent<VehicleSelection>();
    v->UnlockSuccessfullInfo = w.Object("UnlockSuccessfullInfo", false);
    v->MainSelectionPanel = w.Object("MainSelectionPanel", false);
    v->WarningPanel = w.Object("WarningPanel", false);
    v->SpawnPoint = w.Object("SpawnPoint");
    v->SpawnPoint->transform.SetPosition({4, 0, 2});
    // Each builder names its tractor by number, which TractorsOnStand and the name checks rely on.
    // The index is captured by value because the builder runs after the loop variable is gone.
    for (int i = 0; i < 3; ++i)
      v->Cars.emplace_back("Car" + std::to_string(i),
                           [i](GameObject& root) { root.name = "Tractor" + std::to_string(i); });
    // Prices, names and the four stat lists run parallel to Cars: index 1 is Harrow at 1500 with
    // speed 0.5.
    v->Price = {0, 1500, 5000};
    v->Name = {"Sprout", "Harrow", "Titan"};
    v->Speed = w.Object("Speed")->AddComponent<Slider>();
    v->Acceleration = w.Object("Acceleration")->AddComponent<Slider>();
    v->Handle = w.Object("Handle")->AddComponent<Slider>();
    v->Grip = w.Object("Grip")->AddComponent<Slider>();
    v->SpeedValue = {0.2f, 0.5f, 0.9f};
    v->AccelerationValue = {0.3f, 0.4f, 0.8f};
    v->HandleValue = {0.6f, 0.5f, 0.4f};
    v->GripValue = {0.5f, 0.7f, 1.0f};
    v->PriceText = w.Object("PriceText")->AddComponent<Text>();
    v->NameText = w.Object("NameText")->AddComponent<Text>();
    v->TuneButton = w.Object("TuneButton", false);
    v->EarningText = w.Object("EarningText")->AddComponent<Text>();
    v->LeftBtn = w.Object("LeftBtn");
    v->RightBtn = w.Object("RightBtn");
    // Starts with select hidden and buy shown, the reverse of what an owned tractor needs, so the
    // tests see the screen itself swap them.
    v->selectbtn = w.Object("selectbtn", false);
    v->buyBtn = w.Object("buyBtn");
    holder->SetActive(true);
  }
  bool Shown(const Ref<GameObject>& o) const { return o->activeSelf(); }
  int TractorsOnStand() const {
    int n = 0;
    // Matches the prefix only at position 0, and passes over objects already destroyed but still
    // listed, so a replaced tractor is not counted.
    for (const auto& o : w_.world.objects())
      if (!o->IsDestroyed() && o->name.rfind("Tractor", 0) == 0) ++n;
    return n;
  }

  VehicleSelection* v = nullptr;

 private:
  MenuWorld& w_;
};

class GarageTest : public ::testing::Test {
 protected:
  MenuWorld w;
};

TEST_F(GarageTest, FirstVisitShowsTheFreeTractorOwned) {
  w.store.SetInt(keys::Earning, 100);
  Garage g(w);
  EXPECT_EQ(VehicleSelection::instance.Get(), g.v);
  // Nothing was saved for tractor 0, so the opening itself records it as owned.
  EXPECT_EQ(w.store.GetInt(keys::CarKey(0)), 1);
  EXPECT_EQ(g.v->PriceText->text, "OWNED");
  EXPECT_EQ(g.v->NameText->text, "Sprout");
  EXPECT_EQ(g.v->EarningText->text, "100") << "the opening shows the bare number";
  EXPECT_FALSE(g.Shown(g.v->LeftBtn));
  ASSERT_TRUE(g.v->TempCar);
  EXPECT_EQ(g.v->TempCar->name, "Tractor0");
  EXPECT_EQ(g.v->TempCar->transform.position(), (Vec3{4, 0, 2}));
  w.world.Tick(kFrame);
  EXPECT_EQ(g.v->EarningText->text, "100 xp");
  EXPECT_TRUE(g.Shown(g.v->selectbtn));
  EXPECT_FALSE(g.Shown(g.v->buyBtn));
}

TEST_F(GarageTest, BrowsingStopsAtBothEndsWithOneTractorOnTheStand) {
  Garage g(w);
  w.world.Tick(kFrame);
  g.v->RightBtnFun();
  EXPECT_EQ(g.v->carindex, 1);
  EXPECT_TRUE(g.Shown(g.v->LeftBtn));
  EXPECT_TRUE(g.Shown(g.v->RightBtn));
  g.v->RightBtnFun();
  g.v->RightBtnFun();  // past the end: stays
  EXPECT_EQ(g.v->carindex, 2);
  EXPECT_FALSE(g.Shown(g.v->RightBtn));
  EXPECT_TRUE(g.Shown(g.v->LeftBtn));
  EXPECT_EQ(g.v->NameText->text, "Titan");
  w.world.Tick(kFrame);
  EXPECT_EQ(g.TractorsOnStand(), 1);
  EXPECT_EQ(g.v->TempCar->name, "Tractor2");

  g.v->LeftBtnFun();
  g.v->LeftBtnFun();
  g.v->LeftBtnFun();  // past the start: stays
  EXPECT_EQ(g.v->carindex, 0);
  EXPECT_FALSE(g.Shown(g.v->LeftBtn));
  EXPECT_TRUE(g.Shown(g.v->RightBtn));
  w.world.Tick(kFrame);
  EXPECT_EQ(g.TractorsOnStand(), 1);
  EXPECT_EQ(g.v->TempCar->name, "Tractor0");
}

TEST_F(GarageTest, SteppingOntoATractorNotOwnedOffersItForSale) {
  Garage g(w);
  w.world.Tick(kFrame);
  g.v->RightBtnFun();
  EXPECT_EQ(g.v->PriceText->text, "BUY: 1500 xp");
  EXPECT_TRUE(g.Shown(g.v->buyBtn));
  EXPECT_FALSE(g.Shown(g.v->selectbtn));
  EXPECT_FALSE(g.Shown(g.v->TuneButton));
  g.v->LeftBtnFun();
  EXPECT_EQ(g.v->PriceText->text, "OWNED");
  // The tune button was built hidden, so this shows that a browse step onto an owned tractor turns
  // it on.
  EXPECT_TRUE(g.Shown(g.v->TuneButton));
  EXPECT_TRUE(g.Shown(g.v->selectbtn));
}

// One attempt to buy the 1500 tractor; left is the balance afterwards, the same as balance when
// the purchase is refused.
struct BuyCase {
  int balance;
  bool bought;
  int left;
  const char* toast;
};

// gtest finds this by its name and argument type and prints the parameter with it, instead of
// dumping the struct's bytes.
void PrintTo(const BuyCase& c, std::ostream* os) { *os << "balance " << c.balance; }

class BuyTest : public ::testing::TestWithParam<BuyCase> {
 protected:
  MenuWorld w;
};

TEST_P(BuyTest, BalanceAtLeastThePriceBuys) {
  const BuyCase& c = GetParam();
  w.store.SetInt(keys::Earning, c.balance);
  Garage g(w);
  w.world.Tick(kFrame);
  g.v->RightBtnFun();
  g.v->BuyBtn();
  EXPECT_EQ(w.ToastText(), c.toast);
  EXPECT_EQ(w.store.GetInt(keys::Earning), c.left);
  EXPECT_EQ(g.v->IsOwned(1), c.bought);
  EXPECT_EQ(g.Shown(g.v->selectbtn), c.bought);
  EXPECT_EQ(g.Shown(g.v->buyBtn), !c.bought);
  EXPECT_FALSE(g.Shown(g.v->TuneButton)) << "the tune button waits for the next browse step";
  if (c.bought) {
    EXPECT_EQ(g.v->EarningText->text, std::to_string(c.left) + " xp");
  }
  w.world.Tick(kFrame);
  EXPECT_EQ(g.v->PriceText->text, c.bought ? "OWNED" : "BUY: 1500 xp");
}

// The price is 1500: exactly that buys and leaves 0, one less is refused with the balance kept.
// The largest int must come down to 2147482147, and a negative balance must not buy.
INSTANTIATE_TEST_SUITE_P(Balances, BuyTest,
                         ::testing::Values(BuyCase{1500, true, 0, "Vehicle Unlocked"},
                                           BuyCase{2000, true, 500, "Vehicle Unlocked"},
                                           BuyCase{1499, false, 1499, "Not Enough Cash"},
                                           BuyCase{0, false, 0, "Not Enough Cash"},
                                           BuyCase{INT32_MAX, true, INT32_MAX - 1500, "Vehicle Unlocked"},
                                           BuyCase{-5, false, -5, "Not Enough Cash"}));

TEST_F(GarageTest, BoughtTractorStaysOwnedOnLaterVisits) {
  w.store.SetInt(keys::Earning, 6000);
  {
    Garage g(w);
    w.world.Tick(kFrame);
    g.v->RightBtnFun();
    g.v->RightBtnFun();
    g.v->BuyBtn();
    EXPECT_EQ(w.store.GetInt(keys::CarKey(2)), 1);
    EXPECT_EQ(w.store.GetInt(keys::Earning), 1000);
  }
  // A second world on the first one's store plays the later visit, so only what was saved carries
  // over. The store is attached before the screen is built, and w outlives this world.
  MenuWorld later;
  later.world.SetStore(&w.store);
  Garage again(later);
  later.world.Tick(kFrame);
  EXPECT_EQ(again.v->carindex, 0) << "every visit opens on the free tractor";
  again.v->RightBtnFun();
  again.v->RightBtnFun();
  EXPECT_EQ(again.v->PriceText->text, "OWNED");
}

TEST_F(GarageTest, UnlockYesIsSilentAndOpensTheWarningWhenShort) {
  w.store.SetInt(keys::Earning, 1000);
  Garage g(w);
  w.world.Tick(kFrame);
  g.v->RightBtnFun();
  g.v->UnlockYes();
  EXPECT_TRUE(g.Shown(g.v->WarningPanel));
  EXPECT_EQ(w.ToastText(), "");
  EXPECT_EQ(w.store.GetInt(keys::Earning), 1000);
  g.v->InsufficeintCashOkButton();
  EXPECT_FALSE(g.Shown(g.v->WarningPanel));
  EXPECT_TRUE(g.Shown(g.v->MainSelectionPanel));

  // Tractor 1 is still on display, so topping up to its exact price is enough for a second try,
  // which leaves 0.
  w.store.SetInt(keys::Earning, 1500);
  g.v->UnlockYes();
  EXPECT_TRUE(g.v->IsOwned(1));
  EXPECT_EQ(w.store.GetInt(keys::Earning), 0);
  EXPECT_EQ(w.ToastText(), "");
}

TEST_F(GarageTest, InfoPanelOkShowsThePriceInXp) {
  Garage g(w);
  w.world.Tick(kFrame);
  g.v->RightBtnFun();
  g.v->RightBtnFun();
  // Shown by hand and not through a purchase, so tractor 2 is still unowned and its price can be
  // read once the panel closes.
  g.v->UnlockSuccessfullInfo->SetActive(true);
  g.v->InfoPanelOkButton();
  EXPECT_FALSE(g.Shown(g.v->UnlockSuccessfullInfo));
  EXPECT_TRUE(g.Shown(g.v->MainSelectionPanel));
  EXPECT_EQ(g.v->PriceText->text, "BUY: 5000 xp");
  EXPECT_TRUE(g.Shown(g.v->buyBtn));
  EXPECT_FALSE(g.Shown(g.v->selectbtn));
}

TEST_F(GarageTest, SelectWritesTheTractorAndBackKeepsTheOldChoice) {
  w.AddLoader();
  AdsManager* ads = w.AddAds();
  w.store.SetInt(keys::SELECTEDTRACTOR, 0);
  w.store.SetInt(keys::CarKey(1), 1);
  Garage g(w);
  w.world.Tick(kFrame);
  g.v->RightBtnFun();
  // Going back must not write the displayed index 1 over the saved 0, though it too asks for the
  // main menu.
  g.v->BackToMain();
  EXPECT_EQ(w.store.GetInt(keys::SELECTEDTRACTOR), 0);
  EXPECT_EQ(w.RequestedScene(), "MainMenu");
  EXPECT_NE(ads->interstitial, nullptr);
  g.v->SelectBtn();
  EXPECT_EQ(w.store.GetInt(keys::SELECTEDTRACTOR), 1);
  EXPECT_EQ(w.RequestedScene(), "MainMenu");
}

TEST_F(GarageTest, FreeCashVideoPaysWhenWatchedToTheEnd) {
  w.AddAds();
  w.store.SetInt(keys::Earning, 40);
  Garage g(w);
  g.v->FreeCashVideo();  // not ready yet: restarts the service and toasts
  EXPECT_EQ(w.ToastText(), "Video Ad Not Available");
  w.Settle();
  g.v->FreeCashVideo();
  EXPECT_EQ(w.video->showCount(), 1);
  // Six seconds of frames, after which the ad's close button must be clickable. The pay is 100,
  // taking 40 to 140.
  for (int i = 0; i < 6 * 60; ++i) w.world.Tick(kFrame);
  ASSERT_TRUE(Button::Find(w.world, "CloseAd")->Click());
  w.Settle();
  EXPECT_EQ(w.store.GetInt(keys::Earning), 140);
  w.world.Tick(kFrame);
  EXPECT_EQ(g.v->EarningText->text, "140 xp");
}

TEST_F(GarageTest, StatBarsGlideToTheDisplayedTractor) {
  Garage g(w);
  // Each frame closes 3 x 1/60 = 0.05 of the remaining gap, so the first takes the bar from 0 to
  // 0.01. After 300 more, 0.95 to the power 301 of the gap is left, far under the tolerance.
  w.world.Tick(kFrame);  // first frame: factor 3 x 1/60
  EXPECT_NEAR(g.v->Speed->value(), 0.2f * 3.0f / 60.0f, 1e-5);
  for (int i = 0; i < 300; ++i) w.world.Tick(kFrame);
  EXPECT_NEAR(g.v->Speed->value(), 0.2f, 1e-4);
  EXPECT_NEAR(g.v->Grip->value(), 0.5f, 1e-4);
  g.v->RightBtnFun();
  g.v->RightBtnFun();
  // A factor of 3 x 1.0 = 3 would overshoot the target; at 1 the bar lands on it in one step,
  // whatever it showed before.
  w.world.Tick(1.0f);  // a long frame: the factor is clamped to 1
  EXPECT_NEAR(g.v->Speed->value(), 0.9f, 1e-6);
  EXPECT_NEAR(g.v->Handle->value(), 0.4f, 1e-6);
}

TEST_F(GarageTest, OpeningRunsAtNormalSpeedAndAppliesTheSavedMute) {
  // Time stands still, as in a paused game. The opening must restart it by itself, so that is
  // checked before any tick; the mute, where a saved 1 means sound off, is checked after one.
  w.world.time().timeScale = 0.0f;
  w.store.SetInt(keys::GameSound, 1);
  Garage g(w);
  EXPECT_EQ(w.world.time().timeScale, 1.0f);
  w.world.Tick(kFrame);
  EXPECT_TRUE(AudioListener::paused(w.world));
}

}  // namespace
}  // namespace furrow
