/*
 * Runs a Waiter's coroutines in a ticking world and checks when they resume and when the world
 * drops them. StartRoutine runs a routine up to its first wait, ticks carry it on as game time
 * passes, and the tests read how far it got from reached and how many are left from routineCount.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"

using namespace furrow;

namespace {

// Counts how far its routine got: 1 after the first wait, 2 after the second.
class Waiter : public Behaviour {
 public:
  int reached = 0;
  bool started = false;
  Routine TwoWaits() {
    co_await Wait(1.0);
    reached = 1;
    co_await Wait(1.0);
    reached = 2;
  }
  Routine EveryFrame() {
    for (;;) {
      ++reached;
      co_await NextFrame();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  Waiter* waiter = world.CreateObject("w")->AddComponent<Waiter>();
  // Adding 0.5 rounds to the nearest frame: a product such as 10.0 / 60 * 60 could land just under
  // 10 and would otherwise be cut to 9.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Tick(1.0f / 60);
  }
};

TEST_F(RoutineTest, WaitsCountGameTime) {
  waiter->StartRoutine(waiter->TwoWaits());
  Run(0.9);
  EXPECT_EQ(waiter->reached, 0);
  // Now at 1.1 s, past the first wait; the second is counted from about 1.0, so the next second of
  // ticks carries it past its end.
  Run(0.2);
  EXPECT_EQ(waiter->reached, 1);
  Run(1.0);
  EXPECT_EQ(waiter->reached, 2);
  EXPECT_EQ(world.routineCount(), 0u) << "a finished routine is dropped";
}

TEST_F(RoutineTest, StandsStillAtTimeScaleZero) {
  waiter->StartRoutine(waiter->TwoWaits());
  world.time().timeScale = 0;
  Run(5);
  EXPECT_EQ(waiter->reached, 0);
  world.time().timeScale = 1;
  Run(1.1);
  EXPECT_EQ(waiter->reached, 1);
}

TEST_F(RoutineTest, DroppedWhenItsObjectIsHiddenOrDestroyed) {
  struct Case {
    const char* what;
    void (*end)(World&, GameObject*);
  };
  const Case cases[] = {
      {"hidden", [](World&, GameObject* o) { o->SetActive(false); }},
      {"parent hidden", [](World&, GameObject* o) { o->parent()->SetActive(false); }},
      {"destroyed", [](World& w, GameObject* o) { w.Destroy(o); }},
  };
  for (const Case& c : cases) {
    GameObject* parent = world.CreateObject("p");
    GameObject* o = world.CreateObject("o", parent);
    Waiter* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->TwoWaits());
    Run(0.5);
    c.end(world, o);
    Run(0.1);
    EXPECT_EQ(world.routineCount(), 0u) << c.what;
    // The destroyed object is gone, so it can't be shown again. For the others, 3 s would be
    // enough for both waits if the routine had lived on.
    if (c.end != cases[2].end) {
      o->SetActive(true);
      parent->SetActive(true);
      Run(3);
      EXPECT_EQ(w->reached, 0) << c.what << ": showing the object again does not bring the routine back";
    }
  }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndThenOncePerFrame) {
  waiter->StartRoutine(waiter->EveryFrame());
  EXPECT_EQ(waiter->reached, 1);
  Run(10.0 / 60);
  EXPECT_EQ(waiter->reached, 11);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
  waiter->gameObject()->SetActive(false);
  waiter->StartRoutine(waiter->EveryFrame());
  EXPECT_EQ(waiter->reached, 0);
  EXPECT_EQ(world.routineCount(), 0u);
}

}  // namespace
