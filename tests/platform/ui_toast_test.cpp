// Toasts: shown on their world, timed in real time, replaced by newer ones.

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"

using namespace furrow;

namespace {

constexpr float kFrame = 1.0f / 60;

class ToastTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }

  World world;
};

TEST_F(ToastTest, ExpiresAfterItsSecondsEvenWhilePaused) {
  // The second pass stops game time with a scale of 0 and shows the toast again on the same world;
  // it must run out after just as many frames.
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    world.time().timeScale = scale;
    Toast::Show(world, "Not Enough Cash", 1.0f);
    Toast& toast = Toast::On(world);
    EXPECT_EQ(toast.text(), "Not Enough Cash");
    EXPECT_TRUE(toast.visible());
    EXPECT_TRUE(toast.panel()->activeInHierarchy());
    // 59 of the 60 frames in a second leave one frame's worth of time. Two more are ticked, not
    // one, so a rounding remainder cannot keep the toast up.
    Frames(59);
    EXPECT_TRUE(toast.visible());
    EXPECT_NEAR(toast.remaining(), kFrame, 1e-4f);
    Frames(2);
    EXPECT_FALSE(toast.visible());
    EXPECT_EQ(toast.remaining(), 0.0f);
    EXPECT_FALSE(toast.panel()->activeInHierarchy()) << "the renderer sees it gone";
  }
}

TEST_F(ToastTest, NewerToastReplacesTheOlder) {
  Toast::Show(world, "100 Coins Added", 3.0f);
  Frames(30);
  Toast::Show(world, "Video Ad Not Available", 1.0f);
  Toast& toast = Toast::On(world);
  EXPECT_EQ(toast.text(), "Video Ad Not Available");
  EXPECT_EQ(toast.label()->text, "Video Ad Not Available");
  // The older toast had 2.5 of its 3 seconds left after 30 frames. 61 frames are just over the
  // newer one's single second, so it is gone only if its own time replaced the rest.
  Frames(61);
  EXPECT_FALSE(toast.visible()) << "the newer toast's time counts, not what was left of the older";
}

TEST_F(ToastTest, OneToastPerWorldThatSurvivesSceneLoads) {
  Toast::Show(world, "Vehicle Unlocked", 2.0f);
  Toast* first = &Toast::On(world);
  world.UnloadScene(world.activeScene());
  world.SetActiveScene(world.NewSceneId());
  // Checked before On is called again; comparing the pointers then shows that the same toast
  // survived, not a new one in its place.
  ASSERT_TRUE(Toast::instance);
  EXPECT_EQ(&Toast::On(world), first);
  EXPECT_TRUE(first->visible());
  EXPECT_EQ(first->gameObject()->GetComponent<Canvas>()->sortingOrder, Toast::kSortingOrder);
}

TEST_F(ToastTest, NoTimeOrBadTimeHidesIt) {
  Toast::Show(world, "Vehicle Unlocked", 2.0f);
  Toast& toast = Toast::On(world);
  Toast::Show(world, "Vehicle Unlocked", 0.0f);
  EXPECT_FALSE(toast.visible());
  EXPECT_FALSE(toast.panel()->activeSelf());
  // NaN fails every ordered comparison, so a test such as "seconds <= 0" would not catch it.
  Toast::Show(world, "Vehicle Unlocked", std::nanf(""));
  EXPECT_FALSE(toast.visible());
}

TEST_F(ToastTest, DoesNotCatchThePointer) {
  EventSystem* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* buy = world.CreateObject("BuyBtn", canvas);
  // The button fills the bottom 200 pixels, y 520 to 720. The toast's lower edge is at 660, so it
  // lies over the button, and a ray through its centre must still reach the button.
  buy->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 0}, {1280, 200});
  buy->AddComponent<Image>();
  Button* b = buy->AddComponent<Button>();
  Toast::Show(world, "Not Enough Cash", 1.0f);
  const ScreenRect r = Toast::On(world).panel()->GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.yMax(), 720 - 60, 0.01f) << "sits at the bottom of the screen";
  EXPECT_EQ(events->Raycast(r.center()), b);
}

}  // namespace
