#pragma once
// Gets a vehicle that can no longer drive back on its way. The vehicle is in trouble when it lies
// on its side or roof, when the driver has asked it to move for a while without it getting
// anywhere, or when no wheel has touched the ground for a while. A reset asked for then waits a
// moment (game time) and stands the vehicle upright, at rest, at the nearest point of the trail
// it left while driving well, facing the way it faced there. What hangs below the vehicle's
// object (a hitched machine, a trailer) moves with it; a part below it on a body of its own is
// put back where it rode at the last trail point, or straight behind when it hangs on a hinge,
// at rest.
//
// The trail holds points, a few metres apart, where the vehicle stood upright on all its wheels,
// its colliders touched no trigger and the game's `safeAt` agreed. `safeAt` is asked again when a
// reset picks its point, so a point the game has ruled out since, or that a longer rig would now
// spoil, is passed over. While the body is kinematic (frozen by the game) nothing is resettable
// and a waiting reset is dropped.
//
// Needs a VehicleController on the same object. Trigger contacts are counted from the moment
// this component is added; the game's `safeAt` is the rule that holds for certain.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/hook_list.h"

namespace furrow {

class Rigidbody;
class VehicleController;

class VehicleRecovery : public Behaviour {
 public:
  /// Why the vehicle may be reset.
  enum class Trouble : uint8_t { None, Overturned, Stuck, Airborne };

  /// A place to stand: where the vehicle's object stood and its heading (degrees about y).
  struct Pose {
    Vec3 position;
    float yaw = 0.0f;
  };

  /// Points the trail keeps (the oldest go first).
  static constexpr int kTrailCapacity = 64;

  /// Asking to move without getting `stuckDistance` metres further for this long is stuck.
  float stuckSeconds = 3.0f;
  float stuckDistance = 0.5f;
  /// No wheel on the ground for this long.
  float airborneSeconds = 2.0f;
  /// From the request to the vehicle standing at its point, game seconds.
  float delay = 1.0f;
  /// Metres between trail points.
  float trailSpacing = 3.0f;
  /// A stuck or hanging vehicle is put down at least this far from where it is, so it does not
  /// land back in what held it (at the nearest point when none is that far).
  float clearance = 4.0f;
  /// The vehicle is put down this far above the point, so its wheels settle onto the ground.
  float lift = 0.1f;
  /// Below this, the vehicle's up axis (its world y) counts as overturned.
  float overturnedUp = 0.5f;
  /// Above this it counts as upright enough to leave a trail point.
  float uprightUp = 0.95f;

  /// The game's say on whether the vehicle, as it is rigged now, may stand at a pose. Unset:
  /// anywhere the other conditions allow.
  std::function<bool(const Pose&)> safeAt;
  /// Runs after a reset has put the vehicle at its point.
  HookList<VehicleRecovery&> recovered;

  VehicleRecovery();

  /// What is wrong now (None while frozen).
  Trouble trouble() const { return trouble_; }
  /// In trouble, not frozen, no reset waiting, and the trail has a point.
  bool canReset() const;
  /// Starts the countdown to a reset at the nearest safe trail point; false (and nothing starts)
  /// when no reset is allowed now or no point is safe.
  bool RequestReset();
  /// A reset is counting down.
  bool pending() const { return pending_; }
  /// Game seconds until the waiting reset (0 when none).
  float countdown() const { return pending_ ? countdown_ : 0.0f; }
  /// Where the waiting reset puts the vehicle.
  const Pose& target() const { return target_; }

  /// The trail point a reset from here goes to: the nearest that `safeAt` accepts now, at least
  /// `clearance` away unless overturned; false when no point is safe.
  bool NearestSafe(Pose& out) const;
  /// Drops every trail point.
  void ForgetTrail();
  /// Trail points, oldest first.
  int trailSize() const { return count_; }
  const Pose& trailPoint(int i) const;
  /// Triggers the vehicle's colliders touch now (as reported since this component was added).
  int triggerContacts() const { return touching_; }

  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  VehicleController* Controller();
  bool Frozen(const Rigidbody* body) const;
  void Watch(const VehicleController& v, float dt);
  void Record(const VehicleController& v);
  void NoteTowed();
  void PutBack();
  void ClearTrouble();
  Pose Here() const;

  Ref<VehicleController> controller_;
  std::array<Pose, kTrailCapacity> trail_{};
  int head_ = 0;  // next slot to write
  int count_ = 0;
  bool asked_ = false;  // `safeAt` was asked at askedAt_
  Vec3 askedAt_;
  Trouble trouble_ = Trouble::None;
  Vec3 stuckAnchor_;
  float askingFor_ = 0.0f;
  bool stuck_ = false;
  float airborneFor_ = 0.0f;
  int touching_ = 0;
  bool pending_ = false;
  float countdown_ = 0.0f;
  Pose target_;
  // A body below the vehicle's own and where it rode, relative to its parent.
  struct Towed {
    Ref<Rigidbody> body;
    Vec3 localPosition;
    Quat localRotation;
  };
  std::vector<Towed> towed_;        // as at the last trail point
  std::vector<Rigidbody*> bodies_;  // reused scratch
};

}  // namespace furrow
