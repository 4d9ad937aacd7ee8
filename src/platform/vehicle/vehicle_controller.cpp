#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

namespace {

constexpr float kKmh = 3.6f;
// Below this speed (km/h) the back pedal turns into reverse and the forward pedal back again.
constexpr float kStandstill = 1.0f;
// The last part of the top speed over which the engine's pull fades out.
constexpr float kGovernorBand = 0.15f;

}  // namespace

VehicleController::VehicleController()
    : rig_([this](float dt) { Step(dt); },
           [this](RaycastVehicle& vehicle, const Rigidbody&) {
             for (const Wheel& w : wheels) vehicle.AddWheel(w.position, suspensionRestLength, w.radius, w.steered);
           }) {}

VehicleController::~VehicleController() = default;

int VehicleController::AddWheel(const Vec3& position, float radius, bool steered, bool driven, bool handbrakeWheel) {
  Wheel w;
  w.position = position;
  w.radius = radius;
  w.steered = steered;
  w.driven = driven;
  w.handbrake = handbrakeWheel;
  wheels.push_back(w);
  return static_cast<int>(wheels.size()) - 1;
}

void VehicleController::SetInput(float throttlePedal, float brakePedal, float steer, bool handbrakeOn) {
  throttle = throttlePedal;
  brake = brakePedal;
  steering = steer;
  handbrake = handbrakeOn;
}

void VehicleController::StartEngine() {
  if (engineOn_) return;
  engineStarting.Invoke(*this);
  engineOn_ = true;
  reverse_ = false;
}

void VehicleController::StopEngine() {
  if (!engineOn_) return;
  engineOn_ = false;
  gearbox_.Update(0.0f, false, false, 0.0f);
  engineStopped.Invoke(*this);
}

void VehicleController::ToggleEngine() {
  if (engineOn_) StopEngine();
  else StartEngine();
}

float VehicleController::speed() const { return std::fabs(forwardSpeed_); }

Rigidbody* VehicleController::rigidbody() const { return rig_.body(); }

void VehicleController::OnEnable() { rig_.Ensure(*this, wheels.size()); }

void VehicleController::OnDisable() { rig_.Teardown(); }

void VehicleController::OnDestroy() { rig_.Teardown(); }

void VehicleController::FixedUpdate() {
  if (!rig_.Ensure(*this, wheels.size())) return;
  UpdateVisuals();
}

void VehicleController::Step(float dt) {
  RaycastVehicle* vehicle = rig_.vehicle();
  if (!vehicle || dt <= 0.0f) return;
  if (rig_.Frozen()) {
    forwardSpeed_ = 0.0f;
    return;
  }
  Rigidbody* rb = rig_.body();
  const float mass = 1.0f / vehicle->chassisInverseMass();
  forwardSpeed_ = vehicle->forwardVelocity() * kKmh;

  const bool wantsToMove = engineOn_ && (throttle > 0.0f || brake > 0.0f);
  // Not kinematic here, so these wake and ask the chassis itself.
  if (wantsToMove || std::fabs(steering) > 0.0f) rb->WakeUp();
  if (rb->IsSleeping()) {
    // Asleep: impulses would pile up in the velocity and throw the body when it wakes.
    return;
  }

  // Geometry and grip may be changed by the game at any time; copying them costs nothing.
  RaycastVehicle::WheelSetup setup;
  setup.restLength = suspensionRestLength;
  setup.maxTravelCm = suspensionRestLength * 100.0f;
  setup.stiffness = suspensionStiffness;
  setup.compressionDamping = suspensionCompressionDamping;
  setup.relaxationDamping = suspensionRelaxationDamping;
  // Room for a heavy machine on the hitch: three times the static load per wheel.
  setup.maxForce = mass * 9.81f * 3.0f;
  setup.rollInfluence = rollInfluence;
  setup.frictionSlip = spec.grip;
  for (size_t i = 0; i < wheels.size(); ++i) {
    setup.connection = wheels[i].position - rb->centerOfMass;
    setup.radius = wheels[i].radius;
    vehicle->SetWheel(static_cast<int>(i), setup);
  }

  ApplySteering(*vehicle, dt);
  ApplyPedals(*vehicle, dt, mass);
  rig_.Update(dt);
}

void VehicleController::ApplySteering(RaycastVehicle& vehicle, float dt) {
  const float along = std::clamp(std::fabs(forwardSpeed_) / std::max(1.0f, spec.topSpeed), 0.0f, 1.0f);
  // Less lock at speed keeps a fast vehicle from rolling over on a full turn.
  const float lock = spec.maxSteerAngle * (1.0f - 0.5f * along);
  const float target = std::clamp(steering, -1.0f, 1.0f) * lock;
  const float maxStep = spec.steerSpeed * dt;
  steerAngle_ += std::clamp(target - steerAngle_, -maxStep, maxStep);
  const float rad = steerAngle_ * kDeg2Rad;
  for (size_t i = 0; i < wheels.size(); ++i)
    vehicle.SetSteering(static_cast<int>(i), wheels[i].steered ? rad : 0.0f);
}

void VehicleController::ApplyPedals(RaycastVehicle& vehicle, float dt, float mass) {
  const float t = std::clamp(throttle, 0.0f, 1.0f);
  const float b = std::clamp(brake, 0.0f, 1.0f);
  float drive = 0.0f;     // m/s² of pull, along the heading
  float braking = 0.0f;   // m/s² of brake
  float pedal = 0.0f;
  if (engineOn_) {
    if (!reverse_ && b > 0.0f && t <= 0.0f && forwardSpeed_ < kStandstill) reverse_ = true;
    else if (reverse_ && t > 0.0f && b <= 0.0f && forwardSpeed_ > -kStandstill) reverse_ = false;
    pedal = reverse_ ? b : t;
    const float stop = reverse_ ? t : b;
    const float dir = reverse_ ? -1.0f : 1.0f;
    const float top = std::max(0.1f, reverse_ ? spec.reverseSpeed : spec.topSpeed);
    const float along = dir * forwardSpeed_;
    const float governor = std::clamp((top - along) / (kGovernorBand * top), 0.0f, 1.0f);
    if (stop > 0.0f) braking = stop * spec.brakeDeceleration;
    else if (pedal > 0.0f) drive = dir * spec.acceleration * (reverse_ ? 1.0f : gearbox_.pull()) * pedal * governor;
    else braking = spec.coastDeceleration;
  } else {
    // A stalled engine in gear holds the vehicle.
    braking = 0.5f * spec.brakeDeceleration;
  }
  gearbox_.Configure(spec.gears, spec.topSpeed, spec.reverseSpeed);
  gearbox_.Update(std::fabs(forwardSpeed_), reverse_, engineOn_, pedal);

  int driven = 0;
  for (const Wheel& w : wheels) driven += w.driven ? 1 : 0;
  const float n = static_cast<float>(wheels.size());
  const float perWheelForce = driven > 0 ? drive * mass / static_cast<float>(driven) : 0.0f;
  // The brake is an impulse per step, shared over the wheels.
  const float perWheelBrake = braking * mass * dt / n;
  const float handbrakeImpulse = handbrake ? 2.0f * spec.brakeDeceleration * mass * dt / n : 0.0f;
  for (size_t i = 0; i < wheels.size(); ++i) {
    const Wheel& w = wheels[i];
    const int idx = static_cast<int>(i);
    const bool locking = handbrake && w.handbrake;
    vehicle.SetEngineForce(idx, w.driven && !locking ? perWheelForce : 0.0f);
    vehicle.SetBrake(idx, locking ? std::max(perWheelBrake, handbrakeImpulse) : perWheelBrake);
    // A locked wheel slides: it keeps less of its grip sideways.
    if (locking) vehicle.SetFrictionSlip(idx, spec.grip * 0.6f);
  }
}

void VehicleController::UpdateVisuals() {
  RaycastVehicle* vehicle = rig_.vehicle();
  if (!vehicle) return;
  const Transform& t = transform();
  for (size_t i = 0; i < wheels.size(); ++i) {
    GameObject* v = wheels[i].visual.Get();
    if (!v) continue;
    const int idx = static_cast<int>(i);
    const float drop = vehicle->suspensionLength(idx);
    const Vec3 local = wheels[i].position - Vec3::Up() * drop;
    const float spin = static_cast<float>(std::fmod(vehicle->rotation(idx), 2.0 * kPi)) * kRad2Deg;
    const float steer = wheels[i].steered ? steerAngle_ : 0.0f;
    v->transform.SetPositionAndRotation(t.TransformPoint(local), t.rotation() * Quat::Euler(spin, steer, 0.0f));
  }
}

}  // namespace furrow
