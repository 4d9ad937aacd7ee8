#pragma once
// The smallest scenes for the drone suites: flat ground, a body high or low over it, hover
// engines on child objects, and readers for the force and torque a behaviour put on the body
// in one physics step (taken from the body before the step applies them).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drone/hover_engine.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace furrow::testing {

class DroneTest : public ::testing::Test {
 protected:
  DroneTest() {
    GameObject* ground = world.CreateObject("Ground");
    ground->AddComponent<GroundCollider>();
  }
  ~DroneTest() override { world.time().timeScale = 1.0f; }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(0.02f);
  }

  /// A body without gravity or drag, so only what the behaviour adds moves it.
  Rigidbody* Body(const Vec3& at, float mass = 10.0f, const char* name = "Drone") {
    drone = world.CreateObject(name);
    drone->transform.SetPosition(at);
    auto* hull = drone->AddComponent<BoxCollider>();
    hull->size = {1.0f, 0.2f, 1.0f};
    hull->center = {0.0f, 0.3f, 0.0f};  // above the engines, so no ray starts inside it
    auto* rb = drone->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = false;
    rb->angularDrag = 0.0f;
    return rb;
  }

  HoverEngine* Engine(Rigidbody* body, const Vec3& local, const std::string& name = "HoverEngine") {
    GameObject* e = world.CreateObject(name, body->gameObject());
    e->transform.SetLocalPosition(local);
    auto* engine = e->AddComponent<HoverEngine>();
    engine->RaycastMask = LayerMask::kEverything;
    engine->Body = body;
    return engine;
  }

  /// Lets the body and ground join the physics, then clears that step's leftovers. Behaviours
  /// added after this are stepped by hand, so nothing moves the body between set-up and check.
  void Settle(Rigidbody* body) {
    Step();
    Clear(body);
  }
  static void Clear(Rigidbody* body) { body->ClearForces(); }
  static Vec3 Force(const Rigidbody* body) { return body->accumulatedForce(); }
  /// The accumulated torque in the body's own axes (x pitch, y yaw, z roll).
  static Vec3 LocalTorque(const Rigidbody* body) {
    return body->transform().InverseTransformDirection(body->accumulatedTorque());
  }

  World world;
  PhysicsWorld& physics = world.AddSystem<PhysicsWorld>();
  GameObject* drone = nullptr;
};

}  // namespace furrow::testing
