#include "platform/vehicle/vehicle_recovery.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

// After the game has turned a spot down, it is asked again only this many metres further on, so
// a long drive over ground it rules out costs a question a metre, not one a step.
constexpr float kAskAgainAfter = 1.0f;
// A countdown this close to zero has run out (the fixed steps do not add up exactly).
constexpr float kTimeEpsilon = 1e-4f;

float Flat(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

VehicleRecovery::VehicleRecovery() = default;

bool VehicleRecovery::canReset() const {
  const VehicleController* v = controller_.Get();
  if (!v || pending_ || count_ == 0 || trouble_ == Trouble::None) return false;
  const Rigidbody* body = v->rigidbody() ? v->rigidbody() : v->gameObject()->GetComponent<Rigidbody>();
  return body && !Frozen(body);
}

bool VehicleRecovery::RequestReset() {
  if (!canReset()) return false;
  Pose to;
  if (!NearestSafe(to)) return false;
  target_ = to;
  pending_ = true;
  countdown_ = delay;
  return true;
}

bool VehicleRecovery::NearestSafe(Pose& out) const {
  const Vec3 here = transform().position();
  // An overturned vehicle only needs righting; one held fast needs to be away from what holds it.
  const float away = trouble_ == Trouble::Overturned ? 0.0f : clearance;
  bool found = false, foundAway = false;
  float best = 0.0f;
  for (int i = 0; i < count_; ++i) {
    const Pose& p = trailPoint(i);
    const float d = Flat(here, p.position);
    const bool isAway = d >= away;
    // Far enough away beats too close; between two alike, the nearer wins.
    const bool better = !found || (isAway != foundAway ? isAway : d < best);
    if (!better) continue;
    if (safeAt && !safeAt(p)) continue;
    found = true;
    foundAway = isAway;
    best = d;
    out = p;
  }
  return found;
}

void VehicleRecovery::ForgetTrail() {
  head_ = 0;
  count_ = 0;
  asked_ = false;
}

const VehicleRecovery::Pose& VehicleRecovery::trailPoint(int i) const {
  const int oldest = (head_ - count_ + kTrailCapacity) % kTrailCapacity;
  return trail_[(oldest + i) % kTrailCapacity];
}

void VehicleRecovery::OnDisable() {
  pending_ = false;
  // Colliders switched off with the object end their contacts; new ones are reported afresh.
  touching_ = 0;
  ClearTrouble();
}

void VehicleRecovery::FixedUpdate() {
  VehicleController* v = Controller();
  if (!v) return;
  const Rigidbody* body = v->rigidbody() ? v->rigidbody() : gameObject()->GetComponent<Rigidbody>();
  if (!body) return;
  if (Frozen(body)) {
    // Held by the game: whatever was asked for waits for nothing.
    pending_ = false;
    ClearTrouble();
    return;
  }
  if (pending_) {
    countdown_ -= world().time().fixedDeltaTime;
    if (countdown_ <= kTimeEpsilon) PutBack();
    return;
  }
  Watch(*v, world().time().fixedDeltaTime);
  Record(*v);
}

void VehicleRecovery::OnTriggerEnter(Collider& other) {
  if (other.isTrigger) ++touching_;
}

void VehicleRecovery::OnTriggerExit(Collider& other) {
  if (other.isTrigger && touching_ > 0) --touching_;
}

VehicleController* VehicleRecovery::Controller() {
  if (!controller_) controller_ = gameObject()->GetComponent<VehicleController>();
  return controller_.Get();
}

bool VehicleRecovery::Frozen(const Rigidbody* body) const { return body->isKinematic(); }

void VehicleRecovery::Watch(const VehicleController& v, float dt) {
  const Transform& t = transform();
  const Vec3 pos = t.position();

  airborneFor_ = v.groundedWheels() == 0 ? airborneFor_ + dt : 0.0f;

  // One pedal asks to move (both together is braking); the engine has to be running for it.
  const bool asking = v.isEngineOn() && ((v.throttle > 0.0f) != (v.brake > 0.0f));
  if (stuck_) {
    // Stays stuck until it has really got away, so letting go of the pedal to ask for a reset
    // does not take the reset away.
    if (Distance(pos, stuckAnchor_) >= stuckDistance) {
      stuck_ = false;
      askingFor_ = 0.0f;
      stuckAnchor_ = pos;
    }
  } else if (!asking || Distance(pos, stuckAnchor_) >= stuckDistance) {
    askingFor_ = 0.0f;
    stuckAnchor_ = pos;
  } else {
    askingFor_ += dt;
    stuck_ = askingFor_ >= stuckSeconds - kTimeEpsilon;
  }

  if (t.up().y < overturnedUp) trouble_ = Trouble::Overturned;
  else if (stuck_) trouble_ = Trouble::Stuck;
  else if (airborneFor_ >= airborneSeconds - kTimeEpsilon) trouble_ = Trouble::Airborne;
  else trouble_ = Trouble::None;
}

void VehicleRecovery::Record(const VehicleController& v) {
  const Transform& t = transform();
  const Vec3 pos = t.position();
  if (count_ > 0 && Flat(pos, trailPoint(count_ - 1).position) < trailSpacing) return;
  if (t.up().y < uprightUp) return;
  if (v.wheels.empty() || v.groundedWheels() < static_cast<int>(v.wheels.size())) return;
  if (touching_ > 0) return;
  const Pose here = Here();
  if (safeAt) {
    if (asked_ && Flat(pos, askedAt_) < kAskAgainAfter) return;
    asked_ = true;
    askedAt_ = pos;
    if (!safeAt(here)) return;
  }
  trail_[head_] = here;
  head_ = (head_ + 1) % kTrailCapacity;
  if (count_ < kTrailCapacity) ++count_;
  NoteTowed();
}

void VehicleRecovery::NoteTowed() {
  bodies_.clear();
  gameObject()->GetComponentsInChildren<Rigidbody>(bodies_);
  towed_.clear();  // keeps its storage: a point every few metres allocates nothing once warm
  for (Rigidbody* b : bodies_) {
    if (b->gameObject() == gameObject()) continue;
    const Transform& t = b->gameObject()->transform;
    towed_.push_back({Ref<Rigidbody>(b), t.localPosition(), t.localRotation()});
  }
  bodies_.clear();
}

void VehicleRecovery::PutBack() {
  pending_ = false;
  transform().SetPositionAndRotation(target_.position + Vec3::Up() * lift, Quat::Euler(0.0f, target_.yaw, 0.0f));
  // Parts on bodies of their own ride where they did at the last good point; one on a hinge
  // comes down straight behind what it hangs on, whatever angle it had.
  for (const Towed& t : towed_)
    if (Rigidbody* b = t.body.Get()) {
      Transform& at = b->gameObject()->transform;
      Vec3 pos;
      Quat rot;
      const HingeJoint* hinge = b->gameObject()->GetComponent<HingeJoint>();
      if (hinge && hinge->RestPose(pos, rot)) {
        at.SetPositionAndRotation(pos, rot);
      } else {
        at.SetLocalPosition(t.localPosition);
        at.SetLocalRotation(t.localRotation);
      }
    }
  // Every body in the rig comes to rest.
  bodies_.clear();
  gameObject()->GetComponentsInChildren<Rigidbody>(bodies_);
  for (Rigidbody* b : bodies_) {
    if (b->isKinematic()) continue;
    b->SetVelocity({});
    b->SetAngularVelocity({});
    b->WakeUp();
  }
  bodies_.clear();
  ClearTrouble();
  asked_ = false;
  recovered.Invoke(*this);
}

void VehicleRecovery::ClearTrouble() {
  trouble_ = Trouble::None;
  stuck_ = false;
  askingFor_ = 0.0f;
  airborneFor_ = 0.0f;
  stuckAnchor_ = transform().position();
}

VehicleRecovery::Pose VehicleRecovery::Here() const {
  const Transform& t = transform();
  const Vec3 f = t.forward();
  return {t.position(), std::atan2(f.x, f.z) * kRad2Deg};
}

}  // namespace furrow
