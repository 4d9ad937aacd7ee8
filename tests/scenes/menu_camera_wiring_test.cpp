// The menu stages' cameras as the game builds them: the main menu's camera circles a "Cam Target"
// it makes where it looks, and the garage's camera circles the stand and swings round with a drag
// made away from the buttons, its circling carrying on in the direction of the drag.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/camera_rotate.h"
#include "camera/drag_mouse_orbit_automated.h"
#include "menus/menu_fixture.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/event_system.h"
#include "scenes/game_scenes.h"

using namespace furrow;
using furrow::testing::MenuWorld;

namespace {

// One physics step a frame, so a press seen by a frame is seen by the orbit's step too.
constexpr float kFrame = 0.02f;

class MenuCameras : public ::testing::Test {
 protected:
  void SetUp() override {
    input = &menu.world.AddSystem<InputSystem>();
    scenes = &menu.world.AddSystem<SceneManager>(menu.world);
    RegisterGameScenes(*scenes);
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) menu.world.Tick(kFrame);
  }
  size_t CountNamed(const char* name) {
    size_t n = 0;
    for (const auto& o : menu.world.objects()) n += !o->IsDestroyed() && o->name == name;
    return n;
  }
  void Click(const char* name) {
    Button* b = Button::Find(menu.world, name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->Click()) << name;
  }
  static float Yaw(const GameObject* o) { return o->transform.eulerAngles().y; }

  MenuWorld menu;
  InputSystem* input = nullptr;
  SceneManager* scenes = nullptr;
};

TEST_F(MenuCameras, MainMenuCameraCirclesTheTargetItMakesWhereItLooks) {
  ASSERT_TRUE(scenes->StartAt("MainMenu"));
  Run(0.1f);
  GameObject* cam = menu.world.Find("MenuCamera");
  ASSERT_NE(cam, nullptr);
  auto* orbit = cam->GetComponent<CameraRotate>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_EQ(CountNamed("Cam Target"), 1u) << "made once, though the camera is both started and enabled";
  GameObject* target = orbit->targetObject.Get();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name, "Cam Target");
  const Vec3 lookAt = target->transform.position();
  EXPECT_NEAR(lookAt.y, 1.0f, 0.05f) << "at the stage's centre, not in the ground";
  const float startYaw = Yaw(cam);
  const float distance = Distance(cam->transform.position(), lookAt);

  // No drag: after a second the camera starts circling on its own, slowly at first.
  Run(15.0f);
  EXPECT_GT(std::fabs(Yaw(cam) - startYaw), 10.0f);
  EXPECT_NEAR(Distance(cam->transform.position(), lookAt), distance, 0.1f) << "keeps its distance";
  EXPECT_GT(cam->transform.position().y, 0.5f) << "stays above the ground";

  // The target belongs to the menu's scene and goes with it.
  Click("PrivacyAccept");
  Click("GarageButtonPressed");
  Run(5.5f);
  ASSERT_EQ(scenes->activeSceneName(), "Garage");
  EXPECT_EQ(CountNamed("Cam Target"), 1u) << "only the garage's own";
  GameObject* garageCam = menu.world.Find("MenuCamera");
  ASSERT_NE(garageCam, nullptr);
  ASSERT_NE(garageCam->GetComponent<DragMouseOrbitAutomated>(), nullptr);
  EXPECT_EQ(garageCam->GetComponent<DragMouseOrbitAutomated>()->target.Get(), menu.world.Find("Cam Target"));
}

TEST_F(MenuCameras, GarageDragTurnsTheCameraAndTheCirclingFollowsTheDrag) {
  ASSERT_TRUE(scenes->StartAt("Garage"));
  Run(0.1f);
  GameObject* cam = menu.world.Find("MenuCamera");
  ASSERT_NE(cam, nullptr);
  auto* orbit = cam->GetComponent<DragMouseOrbitAutomated>();
  ASSERT_NE(orbit, nullptr);
  GameObject* target = orbit->target.Get();
  ASSERT_NE(target, nullptr) << "the garage's camera has the stand to circle";
  ASSERT_EQ(EventSystem::Current(menu.world) ? EventSystem::Current(menu.world)->selected() : nullptr, nullptr);

  // Left alone it circles slowly.
  const float idleStart = orbit->RotationYAxis();
  Run(1.0f);
  const float idleTurn = orbit->RotationYAxis() - idleStart;
  EXPECT_GT(idleTurn, 0.5f);

  // A drag to the left: button down, the pointer moving, button up.
  const float dragStart = orbit->RotationYAxis();
  input->MouseButton(0, true);
  Run(kFrame);
  ASSERT_TRUE(orbit->Dragging());
  ASSERT_TRUE(input->SetAxisOverride("Mouse X", -2.0f));
  Run(0.3f);
  input->ClearAxisOverride("Mouse X");
  input->MouseButton(0, false);
  Run(kFrame);
  EXPECT_FALSE(orbit->Dragging());
  const float dragTurn = orbit->RotationYAxis() - dragStart;
  EXPECT_LT(dragTurn, -10.0f) << "the drag swings the camera to the left, well past the idle circling";

  // The camera is where the orbit says: round the stand, at its distance, facing it.
  const Vec3 offset = cam->transform.position() - target->transform.position();
  EXPECT_NEAR(offset.Length(), orbit->distance, 0.01f);
  EXPECT_GT(Dot(cam->transform.forward(), offset * -1.0f), 0.0f);

  // Once the drag's swing dies away, the circling carries on to the left.
  Run(1.0f);
  const float after = orbit->RotationYAxis();
  Run(1.0f);
  EXPECT_LT(orbit->RotationYAxis() - after, -0.5f);
}

TEST_F(MenuCameras, GarageDragBegunOnAButtonDoesNotTurnTheCamera) {
  ASSERT_TRUE(scenes->StartAt("Garage"));
  Run(0.1f);
  GameObject* cam = menu.world.Find("MenuCamera");
  ASSERT_NE(cam, nullptr);
  auto* orbit = cam->GetComponent<DragMouseOrbitAutomated>();
  ASSERT_NE(orbit, nullptr);
  GameObject* right = menu.world.Find("RightBtn");
  ASSERT_NE(right, nullptr);
  ASSERT_NE(EventSystem::Current(menu.world), nullptr);
  EventSystem::Current(menu.world)->SetSelected(right);
  input->MouseButton(0, true);
  ASSERT_TRUE(input->SetAxisOverride("Mouse X", -2.0f));
  Run(0.3f);
  EXPECT_FALSE(orbit->Dragging());
  EXPECT_GT(orbit->VelocityX(), 0.0f) << "still circling its own way";
  input->ClearAxisOverride("Mouse X");
  input->MouseButton(0, false);
}

}  // namespace
