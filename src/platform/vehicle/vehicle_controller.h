#pragma once
// Drives a vehicle on the physics' raycast vehicle: engine on and off, throttle, brake, reverse,
// steering, handbrake and an automatic gearbox, tuned by a VehicleSpec. Needs a Rigidbody on the
// same object (the chassis) and a PhysicsWorld in the world.
//
// Pedals: `throttle` drives forward; `brake` brakes, and once the vehicle stands it drives
// backwards (then `throttle` brakes, and at a standstill drives forward again). With the engine
// off the pedals do nothing. While the body is kinematic (frozen) nothing is applied at all.

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/gearbox.h"
#include "platform/vehicle/hook_list.h"
#include "platform/vehicle/raycast_rig.h"
#include "platform/vehicle/vehicle_spec.h"

namespace furrow {

class GameObject;
class Rigidbody;

class VehicleController : public Behaviour {
 public:
  /// One wheel: where its suspension is mounted and how big it is.
  struct Wheel {
    /// Top of the suspension, in the vehicle object's own frame (metres).
    Vec3 position;
    float radius = 0.5f;
    /// Turns with the steering.
    bool steered = false;
    /// The engine pulls through it.
    bool driven = true;
    /// Rear wheels lock on the handbrake.
    bool handbrake = false;
    /// Optional object shown as the wheel; the controller turns and spins it.
    Ref<GameObject> visual;
  };

  VehicleController();
  ~VehicleController() override;

  /// How the vehicle drives; read every physics step.
  VehicleSpec spec;
  /// The wheels; set them up before the first physics step (changes after that rebuild the vehicle).
  std::vector<Wheel> wheels;
  /// Suspension: travel at rest (metres), spring stiffness (per unit of mass), damping.
  float suspensionRestLength = 0.35f;
  float suspensionStiffness = 25.0f;
  float suspensionCompressionDamping = 4.4f;
  float suspensionRelaxationDamping = 2.3f;
  /// How much side forces roll the body (0 none, 1 fully).
  float rollInfluence = 0.1f;

  /// Adds a wheel; returns its index.
  int AddWheel(const Vec3& position, float radius, bool steered, bool driven = true, bool handbrake = false);

  /// Driver input, held until changed: forward pedal 0..1, back pedal 0..1, steering -1 (left) to
  /// 1 (right), handbrake.
  float throttle = 0.0f;
  float brake = 0.0f;
  float steering = 0.0f;
  bool handbrake = false;
  void SetInput(float throttlePedal, float brakePedal, float steer, bool handbrakeOn);

  /// Engine. Starting runs the `engineStarting` hooks first, before the engine counts as running;
  /// stopping runs `engineStopped` after it has stopped. Starting a running engine or stopping a
  /// stopped one does nothing.
  void StartEngine();
  void StopEngine();
  void ToggleEngine();
  bool isEngineOn() const { return engineOn_; }
  HookList<VehicleController&> engineStarting;
  HookList<VehicleController&> engineStopped;

  /// Road speed, km/h (unsigned).
  float speed() const;
  /// Speed along the vehicle's heading, km/h: negative while rolling backwards.
  float forwardSpeed() const { return forwardSpeed_; }
  /// -1 reverse, 0 neutral (engine off), 1.. forward gears.
  int currentGear() const { return gearbox_.gear(); }
  /// Engine speed, 0..1 (for the engine sound's pitch).
  float rpm() const { return gearbox_.rpm(); }
  /// The driving direction the pedals chose.
  bool isReversing() const { return reverse_; }
  /// Current front wheel angle, degrees (positive right).
  float steerAngle() const { return steerAngle_; }
  /// Wheels touching the ground after the last physics step.
  int groundedWheels() const { return rig_.groundedWheels(); }
  /// The chassis body (nullptr until the first physics step).
  Rigidbody* rigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Step(float dt);
  void ApplyPedals(RaycastVehicle& vehicle, float dt, float mass);
  void ApplySteering(RaycastVehicle& vehicle, float dt);
  void UpdateVisuals();

  RaycastRig rig_;
  Gearbox gearbox_;
  bool engineOn_ = false;
  bool reverse_ = false;
  float forwardSpeed_ = 0.0f;
  float steerAngle_ = 0.0f;
};

}  // namespace furrow
