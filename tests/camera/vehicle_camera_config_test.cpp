/*
 * Checks how a vehicle's camera distance and height are worked out from its meshes, and how the
 * first framing is saved and restored. Vehicles are built whole from box meshes, because sizing
 * happens when the component is enabled. The first frames then save the result, and
 * ApplyTractorCamSettings writes it back and hands it to the chase camera. Changing the config
 * alone does not move the camera, which takes new values when it is given its target.
 */
#include "camera/vehicle_camera_config.h"

#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/vehicle/chase_camera.h"

namespace furrow::testing {
namespace {

class VehicleCameraConfigTest : public CameraTest {
 protected:
  /// A vehicle whose one mesh is a box of `size`, built whole so the framing sizes it on enable.
  VehicleCameraConfig* MakeVehicle(const Vec3& size, const Quat& rotation = Quat::Identity()) {
    world.BeginBuild();
    GameObject* v = world.CreateObject("Tractor");
    v->transform.SetRotation(rotation);
    GameObject* body = world.CreateObject("Body", v);
    auto* mesh = body->AddComponent<MeshRenderer>("tractor_body");
    mesh->localBoundsSize = size;
    auto* config = v->AddComponent<VehicleCameraConfig>();
    world.EndBuild();
    return config;
  }
};

TEST_F(VehicleCameraConfigTest, SizesFromTheLargestHalfExtentWithAFloorOnTheHeight) {
  // The expected figures are 2.75 times the largest half-extent for the distance and 0.6 times for
  // the height, with the height never under 1. A box of 2 x 6 x 4 has a half-extent of 3, giving
  // 8.25 and 1.8, while 2 x 1 x 1 gives 2.75 and a height of 0.6 raised to 1.
  struct Case {
    Vec3 size;
    float distance, height;
  };
  const Case cases[] = {
      {{2, 6, 4}, 8.25f, 1.8f},    // largest half-extent 3 m
      {{2, 1, 1}, 2.75f, 1.0f},    // 1 m: the height stays at 1 m
      {{1, 0.5f, 1}, 1.375f, 1.0f},
      {{4, 2, 10}, 13.75f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    VehicleCameraConfig* config = MakeVehicle(c.size);
    EXPECT_EQ(VehicleCameraConfig::instance.Get(), config);
    EXPECT_NEAR(config->distance, c.distance, 1e-4f);
    EXPECT_NEAR(config->height, c.height, 1e-4f);
  }
}

TEST_F(VehicleCameraConfigTest, SizesInTheNeutralPoseAndPutsTheRotationBack) {
  const Quat parked = Quat::Euler({0, 45, 0});
  // The longest side is 6, so the distance is 3 x 2.75 = 8.25. Measured while turned by 45
  // degrees, the world box would have a half-extent of about 2.83 and give about 7.78.
  VehicleCameraConfig* config = MakeVehicle({6, 1, 2}, parked);
  EXPECT_NEAR(config->distance, 8.25f, 1e-4f) << "a turned vehicle frames like a straight one";
  const Quat now = config->gameObject()->transform.rotation();
  // A quaternion and its negative stand for the same rotation, so the absolute dot product is
  // compared with 1 instead of the components.
  EXPECT_NEAR(std::fabs(now.x * parked.x + now.y * parked.y + now.z * parked.z + now.w * parked.w), 1.0f, 1e-5f);
}

TEST_F(VehicleCameraConfigTest, HiddenMeshesAndSwitchedOffSizingLeaveTheFramingAlone) {
  world.BeginBuild();
  GameObject* v = world.CreateObject("Tractor");
  world.CreateObject("Body", v)->AddComponent<MeshRenderer>("body")->localBoundsSize = {2, 2, 2};
  GameObject* trail = world.CreateObject("Hidden", v);
  trail->AddComponent<MeshRenderer>("hidden")->localBoundsSize = {40, 40, 40};
  // The part is hidden before the build ends, so sizing finds it inactive. Counted in, its
  // half-extent of 20 would push the distance to 55.
  trail->SetActive(false);
  auto* config = v->AddComponent<VehicleCameraConfig>();
  world.EndBuild();
  EXPECT_NEAR(config->distance, 2.75f, 1e-4f);

  world.BeginBuild();
  GameObject* manual = world.CreateObject("Manual");
  world.CreateObject("Body", manual)->AddComponent<MeshRenderer>("body")->localBoundsSize = {9, 9, 9};
  auto* fixed = manual->AddComponent<VehicleCameraConfig>();
  // This has to be set before EndBuild, since sizing would otherwise have run already. The 9 m
  // cube would give 12.375 and 2.7, so 10 and 5 show that the fields kept their starting values.
  fixed->automaticSizing = false;
  world.EndBuild();
  EXPECT_EQ(fixed->distance, 10.0f);
  EXPECT_EQ(fixed->height, 5.0f);
}

TEST_F(VehicleCameraConfigTest, ApplyPutsBackTheFirstStartFramingAndTheCameraTakesItAtOnce) {
  GameplayManager* gm = MakeManager();
  VehicleCameraConfig* config = MakeVehicle({2, 6, 4});
  gm->CurrentTractor = config->gameObject();
  auto* camera = world.CreateObject("Vehicle_Camera")->AddComponent<ChaseCamera>();
  Frames();  // the framing starts and remembers 8.25 / 1.8

  // A machine is hitched: wider framing, then the camera is given its target again.
  config->distance = 14.0f;
  config->height = 3.0f;
  // Setting the target makes the camera copy the framing from the vehicle's config, with no frame
  // needed in between.
  camera->SetTarget(gm->CurrentTractor.Get());
  EXPECT_EQ(camera->distance, 14.0f);
  EXPECT_EQ(camera->height, 3.0f);

  // Writing without retargeting changes nothing on screen.
  config->distance = 15.0f;
  Frames();
  EXPECT_EQ(camera->distance, 14.0f);

  // One call restores the config and also updates the camera. The checks follow without a frame,
  // so the camera must not wait for its next update.
  config->ApplyTractorCamSettings();
  EXPECT_NEAR(config->distance, 8.25f, 1e-4f);
  EXPECT_NEAR(config->height, 1.8f, 1e-4f);
  EXPECT_NEAR(camera->distance, 8.25f, 1e-4f);
  EXPECT_NEAR(camera->height, 1.8f, 1e-4f);
  EXPECT_EQ(camera->target(), gm->CurrentTractor.Get());
}

TEST_F(VehicleCameraConfigTest, TheSavedFramingIsTakenOnlyAtTheFirstStart) {
  GameplayManager* gm = MakeManager();
  VehicleCameraConfig* config = MakeVehicle({2, 2, 2});
  gm->CurrentTractor = config->gameObject();
  world.CreateObject("Vehicle_Camera")->AddComponent<ChaseCamera>();
  Frames();
  config->distance = 14.0f;
  // Hidden and shown again: sized anew, but the saved framing stays the first one.
  config->gameObject()->SetActive(false);
  config->gameObject()->SetActive(true);
  Frames();
  // Showing the vehicle again has sized it back to 2.75 and 1, so different values are written
  // once more to give the call something to undo.
  config->distance = 14.0f;
  config->height = 3.0f;
  config->ApplyTractorCamSettings();
  EXPECT_NEAR(config->distance, 2.75f, 1e-4f);
  EXPECT_NEAR(config->height, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace furrow::testing
