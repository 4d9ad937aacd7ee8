#pragma once
// A chassis Rigidbody on wheel rays: suspension, grip, engine force, brakes and steering per
// wheel. Whoever drives it gets a call inside every physics substep (with the substep's own dt)
// and sets the wheels there, then calls Update. The frame is the game's: x right, y up, z forward.
//
// Lives while both the chassis and its PhysicsWorld do; destroying it takes it out of the world.

#include <functional>
#include <memory>

#include "platform/core/math.h"

namespace furrow {

class PhysicsWorld;
class Rigidbody;

class RaycastVehicle {
 public:
  /// Called inside each physics substep with its length in seconds.
  using StepFn = std::function<void(float dt)>;

  /// Suspension, size and grip of one wheel; copied in whenever the driver likes.
  struct WheelSetup {
    Vec3 connection;  // top of the suspension, in the chassis' centre-of-mass frame
    float radius = 0.5f;
    float restLength = 0.35f;
    float maxTravelCm = 35.0f;
    float stiffness = 25.0f;
    float compressionDamping = 4.4f;
    float relaxationDamping = 2.3f;
    float maxForce = 6000.0f;
    float rollInfluence = 0.1f;
    float frictionSlip = 10.5f;
  };

  RaycastVehicle(Rigidbody& chassis, PhysicsWorld& physics, StepFn step);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  const Rigidbody& chassis() const { return chassis_; }
  const PhysicsWorld& physics() const { return physics_; }

  /// Adds a wheel hanging straight down, rolling along +z; returns its index.
  int AddWheel(const Vec3& connection, float restLength, float radius, bool steered);
  int wheelCount() const;

  void SetWheel(int wheel, const WheelSetup& setup);
  void SetFrictionSlip(int wheel, float slip);
  /// Steering angle in radians, positive right.
  void SetSteering(int wheel, float radians);
  /// Drive force in newtons along the wheel's rolling direction.
  void SetEngineForce(int wheel, float force);
  /// Brake impulse for the next update.
  void SetBrake(int wheel, float impulse);

  /// Puts every wheel at its rest length (after a teleport or a freeze).
  void ResetSuspension();
  /// Casts the wheel rays and applies suspension, grip and drive for a step of `dt` seconds.
  void Update(float dt);

  /// Chassis velocity along its heading, m/s (as the last update saw the heading).
  float forwardVelocity() const;
  /// The chassis' inverse mass as the physics holds it (0 for a kinematic body).
  float chassisInverseMass() const;

  bool inContact(int wheel) const;
  /// How far the suspension reaches down from its top, metres.
  float suspensionLength(int wheel) const;
  /// How far the wheel has rolled, radians (unbounded).
  float rotation(int wheel) const;

 private:
  struct Backend;

  Rigidbody& chassis_;
  PhysicsWorld& physics_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace furrow
