/*
 * Checks how guide arrows, their floating holder and heading markers turn and move as the scene
 * changes. Most tests build a level script or manager, add a component to an object, step the
 * world with Frames and then compare the object's forward direction. The arrows point at a place
 * taken from the level script, while the markers copy the facing of the farmer or the current
 * vehicle. Goals are moved, replaced or destroyed between frames to show what a component follows
 * and what it keeps. Frames must run between a change and its check, except for registration,
 * which is read straight away.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/arrow_look_at.h"
#include "camera/arrow_look_at_2.h"
#include "camera/arrow_look_at_3.h"
#include "camera/guide_arrow_mount.h"
#include "camera/player_navigation.h"
#include "camera/tractor_arrow.h"
#include "camera/tractor_navigation.h"
#include "camera_fixture.h"
#include "platform/graphics/mesh_renderer.h"

namespace furrow::testing {
namespace {

// ---- the tractor arrow -------------------------------------------------------------------------

TEST_F(CameraTest, TractorArrowStartsAtTheHitchingPointAndStopsTurningWhenItsTargetGoes) {
  // The first position places ConnectorTrigger and the second TractorTrigger. They lie in
  // different directions, +x and -z, so an arrow that took the wrong one would fail the heading
  // check.
  LevelScript* script = MakeLevelScript({10, 0, 0}, {0, 0, -10});
  Frames();
  GameObject* arrowObject = world.CreateObject("Arrow");
  auto* arrow = arrowObject->AddComponent<TractorArrow>();
  Frames();
  EXPECT_EQ(TractorArrow::instance.Get(), arrow);
  EXPECT_EQ(arrow->target, script->ConnectorTrigger);
  ExpectDirection(arrowObject->transform.forward(), Vec3::Right());

  // The same object moves and target is not reassigned, so the arrow has to read its goal's
  // position again after the start.
  script->ConnectorTrigger->transform.SetPosition({0, 0, 10});
  Frames();
  ExpectDirection(arrowObject->transform.forward(), Vec3::Forward());

  world.Destroy(script->ConnectorTrigger.Get());
  Frames(2);
  const Quat kept = arrowObject->transform.rotation();
  // From here a goal remembered at (0, 0, 10) would lie towards (-5, 0, 5). The unchanged rotation
  // shows that the arrow does not go on aiming at the last known position.
  arrowObject->transform.SetPosition({5, 0, 5});
  Frames(3);
  EXPECT_EQ(arrowObject->transform.rotation(), kept);
}

TEST_F(CameraTest, TractorArrowStartedBeforeTheLevelTakesTheHitchingPointOnceTheLevelIsThere) {
  GameObject* arrowObject = world.CreateObject("Arrow");
  auto* arrow = arrowObject->AddComponent<TractorArrow>();
  // These frames let the arrow start and find no level, so the later success depends on it looking
  // again rather than once at its start.
  Frames(2);
  EXPECT_FALSE(arrow->target);
  LevelScript* script = MakeLevelScript({-10, 0, 0}, {});
  Frames(2);
  EXPECT_EQ(arrow->target, script->ConnectorTrigger);
  ExpectDirection(arrowObject->transform.forward(), -Vec3::Right());
}

TEST_F(CameraTest, TractorArrowKeepsAGoalSetBeforeItStarted) {
  LevelScript* script = MakeLevelScript({10, 0, 0}, {});
  Frames();
  GameObject* field = world.CreateObject("Field");
  field->transform.SetPosition({0, 0, 20});
  GameObject* arrowObject = world.CreateObject("Arrow");
  // The object is inactive while the component is added, which leaves room to set target before
  // activation lets the arrow start.
  arrowObject->SetActive(false);
  auto* arrow = arrowObject->AddComponent<TractorArrow>();
  arrow->target = field;
  arrowObject->SetActive(true);
  Frames(2);
  EXPECT_EQ(arrow->target, field);
  EXPECT_NE(arrow->target, script->ConnectorTrigger);
}

// Over a roof or a head the arrows lie level: a goal far below still turns them only about the
// vertical; right over the goal they keep their heading.
TEST_F(CameraTest, TheArrowsTurnLevelTowardsAGoalBelowThem) {
  // Seen from the tractor arrow at height 4, the hitching point is 10 m across and 34 m down. A
  // direct aim would point steeply at the ground, yet plain +x is expected.
  LevelScript* script = MakeLevelScript({10, -30, 0}, {0, -5, -10});
  Frames();
  GameObject* tractorArrow = world.CreateObject("Arrow");
  tractorArrow->transform.SetPosition({0, 4, 0});
  tractorArrow->AddComponent<TractorArrow>();
  GameObject* walkArrow = world.CreateObject("PlayerArrow");
  walkArrow->transform.SetPosition({0, 2, 0});
  walkArrow->AddComponent<PlayerNavigation>();
  Frames();
  ExpectDirection(tractorArrow->transform.forward(), Vec3::Right());
  ExpectDirection(walkArrow->transform.forward(), -Vec3::Forward());
  // The goal is now straight below, so its level offset is zero and gives no heading. The arrow
  // must keep +x from the frame before.
  script->ConnectorTrigger->transform.SetPosition({0, -30, 0});
  Frames();
  ExpectDirection(tractorArrow->transform.forward(), Vec3::Right());
  // A dipped point still heads for the goal, just tipped below level.
  tractorArrow->GetComponent<TractorArrow>()->noseDown = 25;
  // The goal is now 46 m above the arrow, yet the tip still goes down, because the tilt comes from
  // noseDown and not from the goal's height. With 25 degrees the expected forward is about (0.91,
  // -0.42, 0).
  script->ConnectorTrigger->transform.SetPosition({10, 50, 0});
  Frames();
  ExpectDirection(tractorArrow->transform.forward(), Quat::AngleAxis(-25, Vec3::Forward()) * Vec3::Right());
  EXPECT_LT(tractorArrow->transform.forward().y, 0.0f);
}

// The arrow's holder floats on the line from the camera to a point over the vehicle's top, part
// of the way along, level, and goes along with the vehicle; its size follows its distance from the
// camera. A vehicle without a look gets a fixed height; without a vehicle it stays where it was.
TEST_F(CameraTest, TheGuideArrowFloatsBetweenTheCameraAndTheRoofOfTheVehicleDriven) {
  GameplayManager* gm = MakeManager();
  GameObject* camera = world.CreateObject("Vehicle_Camera");
  const Vec3 eye{1, 2, -6};
  camera->transform.SetPosition(eye);
  // The holder is a child of this pitched and turned camera. Expecting a plain forward direction
  // later proves that it does not inherit the camera's tilt.
  camera->transform.SetRotation(Quat::Euler({20, 70, 0}));
  GameObject* holder = world.CreateObject("TractorNavigation", camera);
  auto* mount = holder->AddComponent<GuideArrowMount>();
  // The height aimed over is a world height: the suv stands at 0.5 with a look 1.9 high, which
  // gives 2.4 before the clearance. Clearance and fallback are read from the component, so the
  // table follows its defaults.
  struct Case {
    const char* name;
    Vec3 at;
    float lookTop;  // 0: no look
    float overY;    // height of the point aimed over
  } cases[] = {
      {"tractor", {3, 0, 4}, 2.6f, 2.6f + mount->clearance},
      {"tall tractor", {3, 0, 4}, 3.3f, 3.3f + mount->clearance},
      {"suv", {-8, 0.5f, 20}, 1.9f, 2.4f + mount->clearance},
      {"bare", {1, 0, 1}, 0.0f, mount->fallbackHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.BeginBuild();
    GameObject* vehicle = world.CreateObject(c.name);
    vehicle->transform.SetPosition(c.at);
    if (c.lookTop > 0) {
      auto* look = vehicle->AddComponent<MeshRenderer>("box");
      // The centre sits at half the height so that the box runs from the vehicle's origin up to
      // lookTop. For 2.6 the centre is at 1.3.
      look->localBoundsCenter = {0, c.lookTop * 0.5f, 0};
      look->localBoundsSize = {2, c.lookTop, 4};
    }
    world.EndBuild();
    // Vehicles from earlier cases stay in the world, so the mount must go by CurrentTractor and
    // not by whichever vehicle it saw first.
    gm->CurrentTractor = vehicle;
    Frames();
    const Vec3 over{c.at.x, c.overY, c.at.z};
    const Vec3 expected = eye + (over - eye) * mount->nearShare;
    const Vec3 p = holder->transform.position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
    ExpectDirection(holder->transform.forward(), Vec3::Forward());
    // The size is worked out from the holder's measured distance to the eye, then held between
    // minScale and maxScale.
    const float size = std::clamp((p - eye).Length() * mount->scalePerMetre, mount->minScale, mount->maxScale);
    EXPECT_NEAR(holder->transform.lossyScale().x, size, 1e-3f);
    vehicle->transform.SetPosition(c.at + Vec3{5, 0, 0});
    Frames();
    // The eye stands still, so moving the vehicle 5 m along x shifts a point nearShare of the way
    // along the line by 5 times nearShare.
    EXPECT_NEAR(holder->transform.position().x, expected.x + 5 * mount->nearShare, 1e-3f);
  }
  gm->CurrentTractor = nullptr;
  const Vec3 kept = holder->transform.position();
  Frames();
  EXPECT_EQ(holder->transform.position(), kept);
}

TEST_F(CameraTest, TractorNavigationRegistersEachTimeItIsEnabled) {
  GameObject* a = world.CreateObject("NavigationA");
  auto* first = a->AddComponent<TractorNavigation>();
  GameObject* b = world.CreateObject("NavigationB");
  auto* second = b->AddComponent<TractorNavigation>();
  // No frame has run, so registration happens while the component is being added. The newer one
  // takes over from the first.
  EXPECT_EQ(TractorNavigation::instance.Get(), second);
  a->SetActive(false);
  // Switching the object off and on registers the first component again, although the second is
  // still active.
  a->SetActive(true);
  EXPECT_EQ(TractorNavigation::instance.Get(), first);
}

// ---- the walking arrow -------------------------------------------------------------------------

TEST_F(CameraTest, WalkingArrowFindsTheGettingInPointWhenTheLevelComesLater) {
  GameObject* arrowObject = world.CreateObject("PlayerArrow");
  arrowObject->AddComponent<PlayerNavigation>();
  Frames(3);
  EXPECT_EQ(arrowObject->transform.rotation(), Quat::Identity());
  // The hitching point is left at the arrow's own position, so a heading of -z can come only from
  // the getting-in point.
  LevelScript* script = MakeLevelScript({}, {0, 0, -10});
  Frames();
  ExpectDirection(arrowObject->transform.forward(), -Vec3::Forward());

  // Once found it stays, even if the level names another point; it is looked up again only
  // after the one it holds is gone.
  GameObject* first = script->TractorTrigger.Get();
  // The new point lies at +x and the old one is moved to -x. The opposite headings tell which of
  // the two the arrow is holding.
  GameObject* other = world.CreateObject("OtherTrigger");
  other->transform.SetPosition({10, 0, 0});
  script->TractorTrigger = other;
  first->transform.SetPosition({-10, 0, 0});
  Frames();
  ExpectDirection(arrowObject->transform.forward(), -Vec3::Right());
  world.Destroy(first);
  Frames(2);
  ExpectDirection(arrowObject->transform.forward(), Vec3::Right());
}

// ---- heading markers ---------------------------------------------------------------------------

TEST_F(CameraTest, HeadingMarkersFaceTheWayTheirTargetFacesWhereverTheyStand) {
  GameplayManager* gm = MakeManager();
  gm->CurrentTractor = world.CreateObject("Tractor");
  gm->PlayerFarmer->transform.SetPosition({3, 0, -7});
  gm->PlayerFarmer->transform.SetRotation(Quat::Euler({0, 45, 0}));  // north-east
  // A yaw of -90 turns forward from +z to -x, which differs from the farmer's north-east, so a
  // marker that copied the wrong object would show.
  gm->CurrentTractor->transform.SetRotation(Quat::Euler({0, -90, 0}));

  GameObject* m1 = world.CreateObject("Marker1");
  // A marker that aimed at the farmer from here would point along (53, -2, -87). North-east can
  // come only from copying the farmer's facing.
  m1->transform.SetPosition({-50, 2, 80});
  m1->AddComponent<ArrowLookAt>();
  GameObject* m2 = world.CreateObject("Marker2");
  m2->transform.SetPosition({40, 0, 0});
  m2->AddComponent<ArrowLookAt_2>();
  GameObject* m3 = world.CreateObject("Marker3");
  auto* third = m3->AddComponent<ArrowLookAt_3>();
  Frames();

  const Vec3 northEast = Vec3{1, 0, 1}.Normalized();
  ExpectDirection(m1->transform.forward(), northEast);
  ExpectDirection(m2->transform.forward(), -Vec3::Right());
  ExpectDirection(m3->transform.forward(), northEast);
  EXPECT_EQ(ArrowLookAt_3::instance.Get(), third);
  EXPECT_EQ(third->Target, gm->PlayerFarmer);

  // Turning the farmer after the markers have started shows that they follow the facing and do not
  // just take it once.
  gm->PlayerFarmer->transform.SetRotation(Quat::Euler({0, 180, 0}));
  Frames();
  ExpectDirection(m1->transform.forward(), -Vec3::Forward());
  ExpectDirection(m3->transform.forward(), -Vec3::Forward());
}

TEST_F(CameraTest, VehicleMarkerWaitsForAVehicleAndStandsStillWhenItGoes) {
  GameplayManager* gm = MakeManager();
  GameObject* marker = world.CreateObject("Marker2");
  marker->AddComponent<ArrowLookAt_2>();
  Frames(2);
  EXPECT_EQ(marker->transform.rotation(), Quat::Identity());

  // The SUV of a level with its own vehicle registers after the marker started.
  GameObject* suv = world.CreateObject("SUV");
  suv->transform.SetRotation(Quat::Euler({0, 90, 0}));
  gm->CurrentTractor = suv;
  Frames();
  ExpectDirection(marker->transform.forward(), Vec3::Right());

  world.Destroy(suv);
  Frames(2);
  // The last heading is kept. A marker that reset itself would be back at the identity rotation,
  // facing +z.
  ExpectDirection(marker->transform.forward(), Vec3::Right());
}

}  // namespace
}  // namespace furrow::testing
