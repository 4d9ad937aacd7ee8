// Buttons: which clicks reach them, actions bound by operation name, pointer down and up, tint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace furrow;

namespace {

// Gives each test a new World with a canvas, a panel and an empty log. The fields build on one
// another in the order they are declared: the World first, then the canvas in it, then the panel
// on the canvas.
class ButtonTest : public ::testing::Test {
 protected:
  // Canvas -> Panel -> a button named `name` bound to `operation`, logging into `log`.
  Button* MakeButton(const std::string& name, const std::string& operation, GameObject* parent = nullptr) {
    // Without a parent the button goes on the shared panel, so hiding the panel hides it too.
    GameObject* o = world.CreateObject(name, parent ? parent : panel);
    o->AddComponent<RectTransform>();
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    // The operation is captured by value, because the action runs long after the reference
    // parameter has gone.
    b->AddOnClick(operation, [this, operation] { log.push_back(operation); });
    return b;
  }

  World world;
  // A lambda called on the spot, so that the canvas component is in place before the panel below
  // is created.
  GameObject* canvas = [this] {
    GameObject* o = world.CreateObject("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }();
  GameObject* panel = world.CreateObject("Panel", canvas);
  std::vector<std::string> log;
};

TEST_F(ButtonTest, ClickReachesOnlyAnActiveInteractableEnabledButton) {
  struct Case {
    const char* what;
    // The first four are the conditions under test, and reaches is the expected outcome. Each row
    // after the first switches off exactly one condition.
    bool panelActive, selfActive, interactable, componentEnabled, reaches;
  } cases[] = {
      {"all on", true, true, true, true, true},
      {"inactive parent", false, true, true, true, false},
      {"inactive itself", true, false, true, true, false},
      {"not interactable", true, true, false, true, false},
      {"component disabled", true, true, true, false, false},
  };
  Button* b = MakeButton("BuyPetrol", "BuyPetrol");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // Every round sets all four conditions again, so nothing is left over from the row before.
    panel->SetActive(c.panelActive);
    b->gameObject()->SetActive(c.selfActive);
    b->interactable = c.interactable;
    b->SetEnabled(c.componentEnabled);
    EXPECT_EQ(b->CanReceive(), c.reaches);
    EXPECT_EQ(b->Click(), c.reaches);
    // A refused press must also leave the button unpressed, hence the check of isPressed right
    // after it.
    EXPECT_EQ(b->PointerDown(), c.reaches);
    EXPECT_EQ(b->isPressed(), c.reaches);
    // Lets go again, so the next row does not start with a held button.
    b->PointerUp();
    // Only a click action is bound, so the log holds one entry although a press and a release ran
    // as well.
    EXPECT_EQ(log.size(), c.reaches ? 1u : 0u);
  }
}

TEST_F(ButtonTest, ClickRunsEveryActionInBindingOrder) {
  Button* b = MakeButton("Next", "Next");
  b->AddOnClick("Analytics", [this] { log.push_back("Analytics"); });
  b->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"Next", "Analytics"}));
  EXPECT_EQ(b->operations(), (std::vector<std::string>{"Next", "Analytics"}));
  EXPECT_TRUE(b->HasOperation("Analytics"));
  // Operations are kept apart by event: a name bound to the click is not found under the pointer
  // press.
  EXPECT_FALSE(b->HasOperation("Analytics", Button::Event::PointerDown));
}

TEST_F(ButtonTest, ActionBoundWhileClickingWaitsForTheNextClick) {
  Button* b = MakeButton("Grow", "Grow");
  b->AddOnClick("Binder", [this, b] {
    log.push_back("Binder");
    // Binds to the very list that Click is working through. The new action must neither disturb
    // that run nor join it.
    b->AddOnClick("Late", [this] { log.push_back("Late"); });
  });
  b->Click();
  EXPECT_EQ(log, (std::vector<std::string>{"Grow", "Binder"}));
  log.clear();
  b->Click();
  // Binder has bound a second "Late" during this click, yet only the one from the first click may
  // have run.
  EXPECT_EQ(log, (std::vector<std::string>{"Grow", "Binder", "Late"}));
}

TEST_F(ButtonTest, FindsTheActiveButtonByNameElseByOperation) {
  Button* next = MakeButton("InstructionsNextBtn", "InstructionsNextBtn");
  // Name and operation differ here, so this button can be found only through what it is bound to.
  Button* back = MakeButton("BackBtn", "BackToGarage");
  // An object named after one operation that is bound to another: the name wins.
  Button* pauseNamed = MakeButton("Pause", "Resume");
  Button* pauseBound = MakeButton("PauseBtn", "Pause");

  EXPECT_EQ(Button::Find(world, "InstructionsNextBtn"), next);
  EXPECT_EQ(Button::Find(world, "BackToGarage"), back);
  // Two buttons match "Pause", one by object name and one by operation; the name is tried first.
  EXPECT_EQ(Button::Find(world, "Pause"), pauseNamed);
  EXPECT_EQ(Button::Find(world, "Nowhere"), nullptr);

  pauseNamed->gameObject()->SetActive(false);
  EXPECT_EQ(Button::Find(world, "Pause"), pauseBound) << "an inactive named button gives way to the bound one";
  back->gameObject()->SetActive(false);
  // The only button bound to this operation is hidden, so the search gives null and not an
  // unreachable button.
  EXPECT_EQ(Button::Find(world, "BackToGarage"), nullptr);

  // A plain object of that name without a button does not hide the bound one.
  world.CreateObject("Resume", panel);
  // Shown again after being hidden above. The search for "Resume" must pass over the plain object
  // of that name and reach this button by its operation.
  pauseNamed->gameObject()->SetActive(true);
  EXPECT_EQ(Button::Find(world, "Resume"), pauseNamed);
}

TEST_F(ButtonTest, OperationInTheNewestSceneWins) {
  Button* old = MakeButton("HomeA", "Home");
  // Objects created from here on belong to the new scene, which is why the second button gets a
  // canvas of its own and not the shared panel.
  world.SetActiveScene(world.NewSceneId());
  GameObject* canvas2 = world.CreateObject("Canvas2");
  canvas2->AddComponent<Canvas>();
  Button* fresh = MakeButton("HomeB", "Home", canvas2);
  EXPECT_EQ(Button::Find(world, "Home"), fresh);
  fresh->gameObject()->SetActive(false);
  // The older scene is still searched once the newer button is hidden.
  EXPECT_EQ(Button::Find(world, "Home"), old);
}

TEST_F(ButtonTest, PointerOperationsAreFoundByTheirOwnEvent) {
  Button* left = MakeButton("LeftBtn", "LeftTap");
  left->AddOnPointerDown("LeftPressed", [this] { log.push_back("LeftPressed"); });
  left->AddOnPointerUp("LeftReleased", [this] { log.push_back("LeftReleased"); });
  EXPECT_EQ(Button::Find(world, "LeftPressed", Button::Event::PointerDown), left);
  EXPECT_EQ(Button::Find(world, "LeftReleased", Button::Event::PointerUp), left);
  // An operation bound to the press is not found as a click, nor as a release on the next line.
  EXPECT_EQ(Button::Find(world, "LeftPressed", Button::Event::Click), nullptr);
  EXPECT_EQ(Button::Find(world, "LeftPressed", Button::Event::PointerUp), nullptr);
}

TEST_F(ButtonTest, PointerDownAndUpRunTheirActionsAndTrackThePress) {
  Button* race = MakeButton("RaceBtn", "RaceTap");
  // The action logs "down" and not its operation name, so the log shows that the action itself
  // ran.
  race->AddOnPointerDown("RacePressed", [this] { log.push_back("down"); });
  race->AddOnPointerUp("RaceReleased", [this] { log.push_back("up"); });

  EXPECT_TRUE(race->PointerDown());
  EXPECT_TRUE(race->isPressed());
  EXPECT_TRUE(race->PointerUp());
  EXPECT_FALSE(race->isPressed());
  // "RaceTap" is missing from the log: a press and a release given straight to the button do not
  // add up to a click.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"})) << "pointer events do not click";
}

TEST_F(ButtonTest, ReleaseReachesAHeldButtonEvenAfterItWasHidden) {
  Button* brk = MakeButton("BreakBtn", "BreakTap");
  brk->AddOnPointerUp("BreakReleased", [this] { log.push_back("up"); });
  brk->PointerDown();
  panel->SetActive(false);
  // The button can no longer receive a new press, but it is still held. Without this release, an
  // action started by the press would never be told to stop.
  EXPECT_TRUE(brk->PointerUp());
  EXPECT_EQ(log, std::vector<std::string>{"up"});
  log.clear();
  // Not held and not receiving: nothing.
  EXPECT_FALSE(brk->PointerUp());
  EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, TargetGraphicIsTintedByState) {
  Button* b = MakeButton("Tinted", "Tinted");
  Image* img = b->gameObject()->GetComponent<Image>();
  img->color = Color{1, 0.5f, 1, 1};
  b->colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
  b->colors.disabledColor = Color{1, 1, 1, 0.5f};
  EXPECT_EQ(b->targetGraphic(), img);
  EXPECT_EQ(img->DrawColor(), (Color{1, 0.5f, 1, 1}));
  b->PointerDown();
  // The tint multiplies channel by channel: 1 x 0.5, 0.5 x 0.5, 1 x 0.5 and alpha 1 x 1. These
  // fractions are exact in binary, so comparing for equality works.
  EXPECT_EQ(img->DrawColor(), (Color{0.5f, 0.25f, 0.5f, 1}));
  b->PointerUp();
  b->interactable = false;
  // The disabled tint changes only alpha, 1 x 0.5, and the pressed tint must be gone.
  EXPECT_EQ(img->DrawColor(), (Color{1, 0.5f, 1, 0.5f}));

  // A graphic elsewhere can be the target; the button's own image is then left alone.
  GameObject* labelObj = world.CreateObject("Label", b->gameObject());
  Image* other = labelObj->AddComponent<Image>();
  // The button is still disabled, so the new target takes the tint at once, while the old one goes
  // back to its own colour.
  b->SetTargetGraphic(other);
  EXPECT_EQ(other->DrawColor(), (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(img->DrawColor(), (Color{1, 0.5f, 1, 1}));
}

}  // namespace
