#if FURROW_TEST_RENDER
// Losing the window's focus pauses a running level with a press of Esc through the key bindings,
// and only when a pause is what the player would want and Esc would give: not outside a level,
// not twice, not over a panel that holds play up itself, not when the pause button is covered or
// another control answers to Esc.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "app/focus_pause.h"
#include "app/input_bindings.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shortcut_bindings.h"

namespace furrow {
namespace {

// The smallest level screen: a pause button on the screen's top right that shows the pause
// panel, one freezing panel, and a canvas above for what may cover the button.
struct FocusPauseTest : ::testing::Test {
  World world;
  InputSystem& input = world.AddSystem<InputSystem>();
  ShortcutBindings& bindings = world.AddSystem<ShortcutBindings>(DefaultShortcutBindings());
  GameObject* hud = nullptr;
  GameObject* top = nullptr;
  GameObject* pausePanel = nullptr;
  GameObject* petrolPanel = nullptr;
  Button* pause = nullptr;
  int clicks = 0;

  static GameObject* Box(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject* o = w.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, at, size);
    o->AddComponent<Image>();
    return o;
  }
  static GameObject* RootCanvas(World& w, const char* name, int order) {
    GameObject* c = w.CreateObject(name);
    c->AddComponent<RectTransform>()->Stretch();
    c->AddComponent<Canvas>()->sortingOrder = order;
    return c;
  }

  void SetUp() override {
    world.time().timeScale = 1.0f;
    hud = RootCanvas(world, "Hud", 0);
    top = RootCanvas(world, "Panels", 5);
    pausePanel = Box(world, "PausePanel", top, {0.5f, 0.5f}, {0, 0}, {400, 300});
    pausePanel->SetActive(false);
    petrolPanel = Box(world, "PetrolfullingPanel", top, {0.5f, 0.5f}, {0, 0}, {400, 300});
    petrolPanel->SetActive(false);
    pause = Box(world, "Pause", hud, {1, 1}, {-250, -20}, {90, 60})->AddComponent<Button>();
    pause->shortcut = Shortcut::Back;
    pause->AddOnClick("Pause", [this] {
      ++clicks;
      world.time().timeScale = 0.0f;
      pausePanel->SetActive(true);
    });
  }
  void TearDown() override { world.time().timeScale = 1.0f; }

  // Focus lost in `scene`, and the two frames that follow (the press and its release).
  bool LoseFocus(std::string_view scene = "Gameplay") {
    const bool pressed = FocusPause::OnFocusLost(world, scene);
    world.Tick(1.0f / 60);
    world.Tick(1.0f / 60);
    return pressed;
  }
};

TEST_F(FocusPauseTest, DecisionTable) {
  struct Case {
    const char* what;
    FocusPause::State state;
    bool pauses;
  };
  const Case cases[] = {
      {"a level in play", {true, false, false, true}, true},
      {"outside a level", {false, false, false, true}, false},
      {"already paused", {true, true, false, true}, false},
      {"another panel holds play", {true, false, true, true}, false},
      {"no pause button", {true, false, false, false}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FocusPause::ShouldPause(c.state), c.pauses) << c.what;
}

TEST_F(FocusPauseTest, ClicksThePauseButtonOnceInALevel) {
  EXPECT_TRUE(FocusPause::OnFocusLost(world, "Gameplay"));
  EXPECT_EQ(clicks, 0) << "the press is a key like any other: it acts in the next frame";
  world.Tick(1.0f / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(pausePanel->activeSelf());
  // Focus lost again while paused: nothing more.
  EXPECT_FALSE(LoseFocus());
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusPauseTest, LeavesMenusAndFreezingPanelsAlone) {
  EXPECT_FALSE(LoseFocus("MainMenu"));
  petrolPanel->SetActive(true);
  EXPECT_FALSE(LoseFocus());
  petrolPanel->SetActive(false);
  world.time().timeScale = 0.0f;  // something else stopped the clock
  EXPECT_FALSE(LoseFocus());
  world.time().timeScale = 1.0f;
  pause->interactable = false;
  EXPECT_FALSE(LoseFocus());
  EXPECT_EQ(clicks, 0);
}

TEST_F(FocusPauseTest, AHiddenPauseButtonIsNotClicked) {
  pause->gameObject()->SetActive(false);
  EXPECT_FALSE(FocusPause::Read(world, "Gameplay").pauseButtonReady);
  EXPECT_FALSE(LoseFocus());
  EXPECT_EQ(clicks, 0);
}

// Whatever is up, focus lost pauses exactly when Esc would have pressed the pause button.
TEST_F(FocusPauseTest, OnlyWhenEscWouldPressThePauseButton) {
  int closes = 0;
  struct Case {
    const char* what;
    std::function<GameObject*()> make;  // what is put up; taken down after the case
    bool pauses;
  };
  const Case cases[] = {
      {"a full-screen loading panel over the level",
       [&] {
         GameObject* c = RootCanvas(world, "Loading", 10);
         GameObject* cover = world.CreateObject("LoadingImage", c);
         cover->AddComponent<RectTransform>()->Stretch();
         cover->AddComponent<Image>();
         return c;
       },
       false},
      {"a small panel with a close button of its own, not over the pause button",
       [&] {
         GameObject* p = Box(world, "Shop", top, {0, 0}, {200, 150}, {300, 200});
         Button* close = Box(world, "Close", p, {0.5f, 0.5f}, {0, 0}, {100, 50})->AddComponent<Button>();
         close->shortcut = Shortcut::Back;
         close->AddOnClick("Close", [&] { ++closes; });
         return p;
       },
       false},
      {"a hint far from the pause button that takes no key",
       [&] { return Box(world, "Hint", top, {0, 0}, {200, 150}, {300, 200}); }, true},
      {"a pause button that answers to no key", [&] {
         pause->shortcut = Shortcut::None;
         return static_cast<GameObject*>(nullptr);
       },
       false},
  };
  for (const Case& c : cases) {
    world.time().timeScale = 1.0f;
    pausePanel->SetActive(false);
    pause->shortcut = Shortcut::Back;
    clicks = 0;
    GameObject* up = c.make();
    EXPECT_EQ(LoseFocus(), c.pauses) << c.what;
    EXPECT_EQ(clicks, c.pauses ? 1 : 0) << c.what;
    if (up) world.DestroyImmediate(up);
  }
  EXPECT_EQ(closes, 0) << "focus lost never presses another control's back";
}

}  // namespace
}  // namespace furrow
#endif
