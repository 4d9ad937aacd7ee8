// The pointer: hit test across canvases (topmost wins, overlays block), press routing, selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace furrow;

namespace {

// Each test gets a World with one event system and builds its canvases itself. Buttons write what
// reaches them into the log, so a test can check both what the event system returns and which
// events arrived, in order.
class EventSystemTest : public ::testing::Test {
 protected:

  GameObject* MakeCanvas(const char* name, int sortingOrder) {
    GameObject* o = world.CreateObject(name);
    o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  // A 200 x 100 box centred `offset` reference units from the middle of its parent.
  GameObject* Box(const char* name, GameObject* parent, Vec2 offset = {0, 0}) {
    GameObject* o = world.CreateObject(name, parent);
    // Anchored at the middle of the parent, so boxes with no offset all lie over the same point
    // and compete for it.
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, offset, {200, 100});
    o->AddComponent<Image>();
    return o;
  }
  Button* MakeButton(const char* name, GameObject* parent, Vec2 offset = {0, 0}) {
    Button* b = Box(name, parent, offset)->AddComponent<Button>();
    // The lambdas keep the name as a pointer, so it has to outlive them; the tests pass string
    // literals. The prefix in the log tells the three events apart.
    b->AddOnClick(name, [this, name] { log.push_back(std::string("click ") + name); });
    b->AddOnPointerDown(name, [this, name] { log.push_back(std::string("down ") + name); });
    b->AddOnPointerUp(name, [this, name] { log.push_back(std::string("up ") + name); });
    return b;
  }

  World world;
  EventSystem* events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  std::vector<std::string> log;
  // The centre of the default 1280 x 720 screen, where boxes without an offset lie.
  const Vec2 middle{640, 360};
};

TEST_F(EventSystemTest, NewestEnabledEventSystemIsCurrent) {
  EXPECT_EQ(EventSystem::Current(world), events);
  EventSystem* second = world.CreateObject("EventSystem2")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(world), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(EventSystem::Current(world), nullptr);
}

TEST_F(EventSystemTest, HigherSortingOrderIsOnTopWhateverTheCreationOrder) {
  // The front button is created first, so going by creation order would pick the wrong one.
  Button* front = MakeButton("Front", MakeCanvas("Overlay", 5));
  Button* back = MakeButton("Back", MakeCanvas("Main", 0));
  EXPECT_EQ(events->Raycast(middle), front);
  // Now below the other canvas at 0. The order is read at each hit test, so the change counts at
  // once.
  front->gameObject()->GetComponentInParent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(events->Raycast(middle), back);
}

TEST_F(EventSystemTest, EqualSortingOrderPutsTheLaterCanvasOnTop) {
  // Both canvases cover the same point with equal order, so only the order of creation can decide.
  MakeButton("First", MakeCanvas("A", 0));
  Button* second = MakeButton("Second", MakeCanvas("B", 0));
  EXPECT_EQ(events->Raycast(middle), second);
}

TEST_F(EventSystemTest, LaterSiblingAndDeeperChildAreOnTop) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeButton("Under", canvas);
  GameObject* panel = Box("Panel", canvas);
  // The panel lies over the first button and would itself catch the press. With that switched off,
  // the choice is between the two buttons.
  panel->GetComponent<Image>()->raycastTarget = false;
  Button* inner = MakeButton("Inner", panel);
  EXPECT_EQ(events->Raycast(middle), inner);
}

TEST_F(EventSystemTest, OverlaysAndUnreachableButtonsOnTopSwallowThePress) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  Button* under = MakeButton("Under", canvas);
  GameObject* overlay = Box("AdPanel", canvas);
  // Null means the press was caught by something that is no button; it must not fall through to
  // the one below.
  EXPECT_EQ(events->Raycast(middle), nullptr) << "a raycast-target panel blocks what lies beneath";
  overlay->GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(events->Raycast(middle), under);
  overlay->GetComponent<Image>()->raycastTarget = true;
  // Switching off the image has the same effect as clearing raycastTarget, which is why the target
  // flag is set back to true first.
  overlay->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(events->Raycast(middle), under) << "a switched-off image catches nothing";
  overlay->SetActive(false);

  Button* locked = MakeButton("Locked", canvas);
  // A locked button still covers its area. The press stops there and gives null, and does not
  // reach the button beneath.
  locked->interactable = false;
  EXPECT_EQ(events->Raycast(middle), nullptr);
  locked->gameObject()->SetActive(false);
  EXPECT_EQ(events->Raycast(middle), under);
}

TEST_F(EventSystemTest, PressOnALabelReachesTheButtonAboveIt) {
  Button* b = MakeButton("Levels3", MakeCanvas("Canvas", 0));
  GameObject* label = world.CreateObject("txt", b->gameObject());
  label->AddComponent<RectTransform>()->Stretch();
  label->AddComponent<Text>("4");
  // The stretched label is the topmost hit but has no button itself, so the search has to climb to
  // its parent.
  EXPECT_EQ(events->Raycast(middle), b);
}

TEST_F(EventSystemTest, HitTestFollowsTheCanvasScale) {
  // 200 x 100 centred, 300 right of the middle: reference x 840..1040.
  Button* b = MakeButton("Right", MakeCanvas("Canvas", 0), {300, 0});
  const Vec2 nearRightEdge{1030, 360};
  EXPECT_EQ(events->Raycast(nearRightEdge), b);
  // Ten units beyond the right edge at 1040.
  EXPECT_EQ(events->Raycast({1050, 360}), nullptr);
  // The canvas scales with the screen, here by 1.5: 840 x 1.5 = 1260 and 1040 x 1.5 = 1560. The
  // point at x 1030 is now left of the button, though it has not moved.
  world.SetScreenSize({1920, 1080});  // now x 1260..1560
  EXPECT_EQ(events->Raycast(nearRightEdge), nullptr);
  EXPECT_EQ(events->Raycast({1550, 540}), b);
}

TEST_F(EventSystemTest, PressAndReleaseOverTheSameButtonClicks) {
  Button* b = MakeButton("InstructionsNextBtn", MakeCanvas("Canvas", 0));
  EXPECT_EQ(events->PointerDown(middle), b);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(events->selected(), b->gameObject());
  // The release need not hit the same point: x 690 still lies inside the button, which spans 540
  // to 740.
  EXPECT_EQ(events->PointerUp(middle + Vec2{50, 0}), b);
  // The click comes last, after the button has been told of the release.
  EXPECT_EQ(log, (std::vector<std::string>{"down InstructionsNextBtn", "up InstructionsNextBtn",
                                           "click InstructionsNextBtn"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereOrAfterTheButtonWentAwayDoesNotClick) {
  Button* b = MakeButton("Restart", MakeCanvas("Canvas", 0));
  events->PointerDown(middle);
  // PointerUp returns the button that was clicked, so a release outside gives null. The held
  // button still hears of it, or it would stay pressed.
  EXPECT_EQ(events->PointerUp({10, 10}), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"down Restart", "up Restart"}));

  log.clear();
  events->PointerDown(middle);
  // Hidden between press and release: the button gets its release but no click, even though the
  // pointer has not moved.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(events->PointerUp(middle), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"down Restart", "up Restart"})) << "the release still arrives";

  log.clear();
  b->gameObject()->SetActive(true);
  events->PointerDown(middle);
  // The same holds for a button that is locked while held.
  b->interactable = false;
  EXPECT_EQ(events->PointerUp(middle), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"down Restart", "up Restart"}));
}

TEST_F(EventSystemTest, PressOnEmptySpaceClearsTheSelection) {
  Button* b = MakeButton("Pause", MakeCanvas("Canvas", 0));
  events->PointerDown(middle);
  events->PointerUp(middle);
  EXPECT_EQ(events->selected(), b->gameObject());
  b->gameObject()->SetActive(false);
  EXPECT_EQ(events->selected(), nullptr) << "a hidden control does not count as selected";
  // Shown again, so that the empty selection below is due to the press on empty space and not to
  // the hidden button.
  b->gameObject()->SetActive(true);
  EXPECT_EQ(events->PointerDown({5, 5}), nullptr);
  EXPECT_EQ(events->selected(), nullptr);
  events->PointerUp({5, 5});
  // The three entries are down, up and click from the first press; the press at {5, 5} and its
  // release add none.
  EXPECT_EQ(log.size(), 3u) << "only the first press reached the button";
}

TEST_F(EventSystemTest, TwoFingersHoldTwoButtons) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  // The centres are at x 340 and 940, so the boxes span 240 to 440 and 840 to 1040 and do not
  // overlap.
  Button* left = MakeButton("LeftBtn", canvas, {-300, 0});
  Button* race = MakeButton("RaceBtn", canvas, {300, 0});
  events->PointerDown({340, 360}, 0);
  // The second argument tells the fingers apart. Each holds its own button, so this press must not
  // release the first one.
  events->PointerDown({940, 360}, 1);
  EXPECT_TRUE(left->isPressed());
  EXPECT_TRUE(race->isPressed());
  EXPECT_EQ(events->pressedBy(1), race);
  // Lifting finger 0 ends only its own press; finger 1 keeps the other button down.
  events->PointerUp({340, 360}, 0);
  EXPECT_FALSE(left->isPressed());
  EXPECT_TRUE(race->isPressed());
  EXPECT_EQ(events->PointerDown(middle, EventSystem::kMaxPointers), nullptr) << "out-of-range pointer ignored";
}

}  // namespace
