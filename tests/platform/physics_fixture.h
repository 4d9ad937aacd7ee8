/*
 * Lets a test build a scene with Box, Body and Record, move it on with Step, and then compare the
 * collected reports. Recorders append to the fixture's one log, so entries from several objects
 * stay in the order in which they were delivered.
 */
#pragma once
// Smallest scenes for the physics suites: a world with physics, boxes, bodies, and a behaviour
// that writes down the trigger reports it gets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace furrow::testing {

struct Report {
  std::string who, what, other, otherTag;
  bool operator==(const Report&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Report.
inline void PrintTo(const Report& r, std::ostream* os) {
  *os << r.who << " " << r.what << " " << r.other << "(" << r.otherTag << ")";
}

class Recorder : public Behaviour {
 public:
  explicit Recorder(std::vector<Report>* log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override { Add("enter", other); }
  void OnTriggerExit(Collider& other) override { Add("exit", other); }

 private:
  void Add(const char* what, Collider& o) { log_->push_back({gameObject()->name, what, o.gameObject()->name, o.gameObject()->tag}); }
  std::vector<Report>* log_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  void Step(int n = 1) {
    // Physics tests work out their expected values from this 0.02 s, so changing it changes their
    // results.
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  }
  GameObject* Box(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger,
                  GameObject* parent = nullptr) {
    GameObject* g = world.CreateObject(name, parent);
    // With a parent the position is local to it, otherwise it is in world space.
    if (parent) g->transform.SetLocalPosition(pos);
    else g->transform.SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return g;
  }
  Rigidbody* Body(GameObject* g, bool kinematic, bool gravity = true) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetKinematic(kinematic);
    rb->useGravity = gravity;
    return rb;
  }
  Recorder* Record(GameObject* g) { return g->AddComponent<Recorder>(&log); }

  World world;
  // The world owns the system. This reference is set up from the world and so must be declared
  // after it.
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  std::vector<Report> log;
};

}  // namespace furrow::testing
