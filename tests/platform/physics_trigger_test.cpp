/*
 * Moves boxes in and out of each other and compares the enter and exit reports that reach
 * recorders on the objects. The tests cover which pairs report at all, how a body's child
 * colliders report, and what happens when a collider is switched off, hidden or destroyed, even
 * from inside a report. Contacts are worked out during a step, so each change to the scene is
 * followed by one before the log is read. Where the order of the two receivers does not matter,
 * the log is compared without regard to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

// The physics suites may look at the Bullet side.
#define FURROW_PHYSICS_INTERNAL
#include "platform/physics/internal/rigidbody_backend.h"
#include "platform/physics/sphere_collider.h"

using namespace furrow;
using namespace furrow::testing;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

// Switches its own collider off at its first entry, as a field cell does.
class OneShot : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override {
    ++entries;
    // Runs inside the report itself, so the contact ends while reports are still being delivered.
    gameObject()->GetComponent<Collider>()->SetEnabled(false);
  }
  int entries = 0;
};

// One pairing of a moving box with a fixed one. The cases together show the rule: a report needs
// at least one trigger in the pair and a body on the mover.
struct PairCase {
  const char* name;
  bool moverHasBody;
  bool moverTrigger;
  bool fixedTrigger;
  bool reports;
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, EnterAndLeaveReachBothObjectsWithTags) {
  const PairCase& c = GetParam();
  GameObject* cell = Box("Cell", {0, 0, 0}, {1, 1, 1}, c.fixedTrigger);
  cell->tag = "CropsField";
  GameObject* mover = Box("Mover", {-3, 0, 0}, {1, 1, 1}, c.moverTrigger);
  mover->tag = "Machine";
  if (c.moverHasBody) Body(mover, true);
  Record(cell);
  Record(mover);
  Step();
  // At x = -3 the unit boxes are 2 m apart, so nothing may be reported yet.
  ASSERT_TRUE(log.empty());
  // Walks from -2.5 to 0 in half metres. The boxes overlap once x is above -1, so several steps
  // run inside and a repeated enter would show up as an extra entry.
  for (float x = -2.5f; x <= 0.01f; x += 0.5f) {
    mover->transform.SetPosition({x, 0, 0});
    // A collider without a body is refreshed by hand after a move. Otherwise the case that expects
    // no report could pass merely because the collider's place was out of date.
    if (!c.moverHasBody) mover->GetComponent<Collider>()->Refresh();
    Step();
  }
  std::vector<Report> entered = {{"Cell", "enter", "Mover", "Machine"}, {"Mover", "enter", "Cell", "CropsField"}};
  EXPECT_THAT(log, UnorderedElementsAreArray(c.reports ? entered : std::vector<Report>{}));
  log.clear();
  mover->transform.SetPosition({0.2f, 0, 0});  // still inside: nothing new
  Step();
  EXPECT_TRUE(log.empty());
  // Three metres away is well clear of the cell, so the contact must end in the next step.
  mover->transform.SetPosition({3, 0, 0});
  if (!c.moverHasBody) mover->GetComponent<Collider>()->Refresh();
  Step();
  std::vector<Report> left = {{"Cell", "exit", "Mover", "Machine"}, {"Mover", "exit", "Cell", "CropsField"}};
  EXPECT_THAT(log, UnorderedElementsAreArray(c.reports ? left : std::vector<Report>{}));
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerPairTest,
                         ::testing::Values(PairCase{"KinematicSolidIntoTrigger", true, false, true, true},
                                           PairCase{"KinematicTriggerOverSolid", true, true, false, true},
                                           PairCase{"KinematicTriggerIntoTrigger", true, true, true, true},
                                           PairCase{"SolidsDoNotReport", true, false, false, false},
                                           PairCase{"NoBodyNoReport", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FallingBodyPassesThroughTrigger) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, true);
  GameObject* ball = world.CreateObject("Ball");
  ball->transform.SetPosition({0, 3, 0});
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  Body(ball, false);
  Record(zone);
  Step(60);  // 1.2 s: falls about 7 m, through the zone and out below
  std::vector<Report> want = {{"Zone", "enter", "Ball", "Untagged"}, {"Zone", "exit", "Ball", "Untagged"}};
  // Order counts here: enter must come before exit. Near the zone the ball falls at roughly 7.7
  // m/s, about 0.15 m a step, so it cannot jump over a zone 1 m thick.
  EXPECT_EQ(log, want);
}

TEST_F(PhysicsTest, ChildOfMovingBodyMovesAndReportsToItsBody) {
  GameObject* tractor = world.CreateObject("Tractor");
  Body(tractor, true);
  Box("Body", {0, 0, 0}, {2, 1, 3}, false, tractor)->tag = "PlayerCollider";
  // The hitch overlaps the body it belongs to: parts of one body never report each other.
  Box("Back", {0, 0, -1.6f}, {0.5f, 0.5f, 0.5f}, true, tractor)->tag = "TractorBack";
  GameObject* gate = Box("Gate", {0, 0, 6}, {1, 1, 1}, true);
  Record(gate);
  Record(tractor);
  Step();
  const btCompoundShape& shape = *RigidbodyBackend::Of(*tractor->GetComponent<Rigidbody>()).compound;
  EXPECT_EQ(shape.getNumChildShapes(), 1) << "the solid child is in the compound; the trigger is ours";
  // Turned round, the rear hitch leads: it reaches the gate first.
  tractor->transform.SetRotation(Quat::Euler(0, 180, 0));
  for (int i = 0; i <= 19; ++i) {  // up to z = 3.8: the hitch is in, the body not yet
    // At z = 3.8 the turned hitch spans z from 5.15 to 5.65 and overlaps the gate, which starts at
    // 5.5. The body's front is at 5.3, still short of it.
    tractor->transform.SetPosition({0, 0, 0.2f * static_cast<float>(i)});
    Step();
  }
  // The body's own object hears its child collider's reports too.
  EXPECT_THAT(log, UnorderedElementsAre(Report{"Gate", "enter", "Back", "TractorBack"},
                                        Report{"Tractor", "enter", "Gate", "Untagged"}));
  // The solid child moved with the body in the ray world too.
  RaycastHit hit;
  // The ray crosses at z = 3.4, inside the moved body, which spans 2.3 to 5.3, but outside the
  // place where it started. The box is 2 wide, so its side is at x = 1.
  ASSERT_TRUE(physics.Raycast({5, 0, 3.4f}, {-1, 0, 0}, 10, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Body");
  EXPECT_NEAR(hit.point.x, 1.0f, 1e-3f);
}

// Each cell switches the other off when entered: the one told first wins, the other hears nothing.
class SwitchOther : public Behaviour {
 public:
  void OnTriggerEnter(Collider&) override { other->SetEnabled(false); }
  Collider* other = nullptr;
};

TEST_F(PhysicsTest, ColliderSwitchedOffBeforeItsEnterIsToldHearsNothing) {
  GameObject* a = Box("A", {0, 0, 0}, {1, 1, 1}, true);
  GameObject* b = Box("B", {1, 0, 0}, {1, 1, 1}, true);
  a->AddComponent<SwitchOther>()->other = b->GetComponent<Collider>();
  b->AddComponent<SwitchOther>()->other = a->GetComponent<Collider>();
  Record(a);
  Record(b);
  // The cells cover x from -0.5 to 1.5 between them and so does the mover, which makes both
  // contacts begin in the same step.
  GameObject* mover = Box("Mover", {0.5f, 0, 0}, {2, 1, 1}, false);  // covers both at once
  Body(mover, true);
  // The extra steps show that the silenced cell is not told later either.
  Step(3);
  // Which cell is told first is left open; only the count and the kind of report are checked.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "enter");
}

struct OffCase {
  const char* name;
  int how;  // 0 collider switched off, 1 object hidden, 2 object destroyed
  // Whether the mover hears an exit: yes when the cell is switched off or hidden, no when it is
  // destroyed.
  bool exitSent;
};

class SwitchedOffTest : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOffTest, ReportsNothingNew) {
  GameObject* cell = Box("Cell", {0, 0, 0}, {1, 1, 1}, true);
  GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1}, false);
  Body(mover, true);
  Record(mover);
  Step();
  // Only the mover has a recorder, so the first contact leaves one entry and not two.
  ASSERT_EQ(log.size(), 1u);
  log.clear();
  switch (GetParam().how) {
    case 0: cell->GetComponent<Collider>()->SetEnabled(false); break;
    case 1: cell->SetActive(false); break;
    case 2: world.Destroy(cell); break;
  }
  Step();  // the frame ends (and destroys) before the physics step of the next one
  Step();
  std::vector<Report> exit = {{"Mover", "exit", "Cell", "Untagged"}};
  EXPECT_EQ(log, GetParam().exitSent ? exit : std::vector<Report>{});
  log.clear();
  // Each position gets its own step, so a cell that still took part would be entered and left
  // twice.
  for (float x : {2.0f, 0.0f, 2.0f, 0.0f}) {  // in and out again
    mover->transform.SetPosition({x, 0, 0});
    Step();
  }
  EXPECT_TRUE(log.empty());
  // A contact kept for the absent cell would still be counted here, even if it sent no report.
  EXPECT_EQ(physics.stats().contacts, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwitchedOffTest,
                         ::testing::Values(OffCase{"ColliderOff", 0, true}, OffCase{"ObjectHidden", 1, true},
                                           OffCase{"ObjectDestroyed", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CellSwitchingItselfOffCountsOnceAndComesBack) {
  GameObject* cell = Box("Cell", {0, 0, 0}, {1, 1, 1}, true);
  auto* shot = cell->AddComponent<OneShot>();
  Record(cell);
  GameObject* mover = Box("Mover", {-2, 0, 0}, {1, 1, 1}, false);
  Body(mover, true);
  // Outside, in, still in, out, and in again. The cell turns itself off at the first entry, so
  // neither the small move inside nor the second visit adds to the count.
  for (float x : {-2.0f, 0.0f, 0.1f, 2.0f, 0.0f}) {
    mover->transform.SetPosition({x, 0, 0});
    Step();
  }
  EXPECT_EQ(shot->entries, 1);
  std::vector<Report> want = {{"Cell", "enter", "Mover", "Untagged"}, {"Cell", "exit", "Mover", "Untagged"}};
  EXPECT_EQ(log, want) << "switching off inside the report ends the contact at once";
  log.clear();
  cell->GetComponent<Collider>()->SetEnabled(true);  // switched on again with the mover inside
  Step();
  // The mover has not moved since; switching the collider on is enough to start a new contact,
  // which counts as a second entry.
  EXPECT_EQ(shot->entries, 2);
}

TEST_F(PhysicsTest, IgnoredLayersDoNotReport) {
  GameObject* cell = Box("Cell", {0, 0, 0}, {1, 1, 1}, true);
  cell->layer = 8;
  GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1}, false);
  mover->layer = 9;
  Body(mover, true);
  Record(cell);
  // Set after the objects exist but before the first step, so no contact has been made yet.
  physics.IgnoreLayerCollision(8, 9);
  Step();
  EXPECT_TRUE(log.empty());
  // The layers are asked for in the opposite order, since the setting belongs to the pair and not
  // to a direction.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 8));
  // Layer 40 has no bit in a 32-bit mask, and the call refuses it with an exception.
  EXPECT_THROW(physics.IgnoreLayerCollision(40, 0), std::out_of_range);
}

TEST_F(PhysicsTest, SearchFollowsWhatMoves) {
  // Lays out 400 cells as 20 by 20, the column from i % 20 and the row from i / 20, so cell 47
  // stands at x = 7, z = 2.
  for (int i = 0; i < 400; ++i) Box("Cell", {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)}, {1, 0.5f, 1}, true);
  GameObject* mover = Box("Mover", {-5, 0, -5}, {1, 1, 1}, false);
  Body(mover, true);
  // This first step takes in all the new colliders, so the counts read later reflect only what
  // moved afterwards.
  Step();
  mover->transform.SetPosition({-5, 0, -4});
  Step();
  EXPECT_EQ(physics.stats().movedColliders, 1);
  // Testing the mover against each cell would give 400 candidates; staying below 10 shows that the
  // search is limited to its surroundings.
  EXPECT_LT(physics.stats().candidates, 10) << "a mover far from the field tests almost nothing";
  Step();
  EXPECT_EQ(physics.stats().movedColliders, 0) << "nothing moved, nothing searched";
}

}  // namespace
