#pragma once
// Runs a raycast vehicle on the Rigidbody of a component's object, in its world's PhysicsWorld:
// finds both, builds the vehicle again whenever the body, the physics or the number of wheels
// changed, and tells its owner, inside each physics substep, whether there is anything to drive.

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/ref.h"

namespace furrow {

class Component;
class RaycastVehicle;
class Rigidbody;

class RaycastRig {
 public:
  /// Called inside each physics substep with its length in seconds.
  using StepFn = std::function<void(float dt)>;
  /// Adds the owner's wheels to a freshly built vehicle on `body`.
  using MountFn = std::function<void(RaycastVehicle& vehicle, const Rigidbody& body)>;

  RaycastRig(StepFn step, MountFn mount);
  ~RaycastRig();
  RaycastRig(const RaycastRig&) = delete;
  RaycastRig& operator=(const RaycastRig&) = delete;

  /// Makes the vehicle stand on `owner`'s body with `wheelCount` wheels; false (and nothing built)
  /// while the body, the physics or the wheels are missing.
  bool Ensure(const Component& owner, size_t wheelCount);
  void Teardown();

  /// The body the vehicle was last looked for on (nullptr until then, or once it is gone).
  Rigidbody* body() const;
  /// The vehicle while its body lives; nullptr otherwise.
  RaycastVehicle* vehicle() const;
  /// For the substep: true while the game holds the body (kinematic) or there is no vehicle, so
  /// nothing may be applied and a freeze holds exactly. The first step after a freeze puts the
  /// suspension back at rest.
  bool Frozen();
  /// Casts the wheels for a step of `dt` seconds and counts those on the ground.
  void Update(float dt);
  /// Wheels touching the ground after the last update (0 with nothing built).
  int groundedWheels() const { return grounded_; }

 private:
  StepFn step_;
  MountFn mount_;
  Ref<Rigidbody> body_;
  std::unique_ptr<RaycastVehicle> vehicle_;
  size_t builtWheels_ = 0;
  bool frozen_ = false;
  int grounded_ = 0;
};

}  // namespace furrow
