#pragma once
// The physics of a World: rigid bodies (on Bullet), ray and line casts, layers, gravity, and our own
// trigger overlap search. Added with world.AddSystem<PhysicsWorld>().
//
// Each fixed step: kinematic bodies follow their moved transforms, dynamic bodies whose transform
// was set by code are teleported, joints between bodies in the world are put in, Bullet steps
// once, dynamic bodies' poses go back to the transforms (a body before the bodies below it), then
// trigger overlaps are updated and OnTriggerEnter/Exit sent.
//
// Triggers are not Bullet objects: static colliders sit in a loose hash grid that only colliders
// that moved this step query, so the step costs what moves, not what the field holds.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world_system.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace furrow {

class Collider;
class HingeJoint;
class Rigidbody;
class TriggerTracker;
struct PhysicsBackend;

class PhysicsWorld : public WorldSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;


  /// World gravity, m/s² (default 0, -9.81, 0).
  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);

  /// Casts a ray from `origin` along `direction` up to `maxDistance` against colliders whose
  /// layer is in `layerMask`; triggers count only with `hitTriggers`. `hit` is cleared first and
  /// filled with the nearest hit. Rays starting inside a shape do not hit that shape.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
               uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = false);
  /// Casts from `start` to `end`, as Raycast.
  bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = false);

  /// Layers that do not touch: no contacts and no trigger reports between them.
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;
  /// Layers that `layer` touches.
  uint32_t collisionMask(int layer) const;

  /// Called as each physics step begins, inside the step (for profiling); nullptr removes it.
  using StepHook = void (*)(void* user);
  void SetStepHook(StepHook hook, void* user = nullptr);

  /// The physics step and its trigger reports (the World calls this every fixed step).
  void FixedStep(World& world, float dt) override;

  /// Counters of the last step, for tests and benchmarks.
  struct Stats {
    int movedColliders = 0;  // colliders whose overlaps were searched
    int candidates = 0;      // shapes tested against them
    int contacts = 0;        // trigger contacts alive
  };
  const Stats& stats() const { return stats_; }

 private:
  friend class Collider;
  friend class HingeJoint;
  friend class Rigidbody;
  friend struct PhysicsBackend;
  struct Slot;  // Bullet side of one collider proxy

  void ColliderOn(Collider* c);
  void ColliderOff(Collider* c);
  void BodyOn(Rigidbody* b);
  void BodyOff(Rigidbody* b);
  void BodyKinematicChanged(Rigidbody* b);
  void JointOn(HingeJoint* j);
  void JointOff(HingeJoint* j);
  void SyncJoints();

  void ScanWorld();
  void SyncPending();
  void Register(Collider* c);
  void Reread(Collider* c);
  void Unregister(Collider* c);
  void AddSolid(Collider* c, Slot& s, const Vec3& scale);
  void RemoveSolid(Collider* c, Slot& s);
  Rigidbody* FindBody(const Collider* c) const;
  void ApplySettings(Rigidbody* b, float dt);
  void RebuildMass(Rigidbody* b);
  void PlaceBody(Rigidbody* b);
  void PushTransforms();
  void PullTransforms();
  void WatchBodyColliders();
  bool LocalInBody(const Collider* c, const Rigidbody* b, Vec3& pos, Quat& rot) const;
  int BulletGroup(int layer) const;

  std::unique_ptr<PhysicsBackend> backend_;
  std::unique_ptr<TriggerTracker> triggers_;
  std::vector<Slot> slots_;         // by proxy id
  std::vector<Rigidbody*> bodies_;  // in the world
  std::vector<HingeJoint*> joints_;  // registered (acting or waiting for their bodies)
  std::vector<int> depths_;          // reused: each body's depth in the object tree
  std::vector<Collider*> pending_;  // switched on or refreshed, read at the next sync
  std::vector<Collider*> scratch_;
  uint32_t layerMasks_[32];
  Vec3 gravity_{0, -9.81f, 0};
  Stats stats_;
  uint32_t step_ = 0;
  StepHook stepHook_ = nullptr;
  void* stepHookUser_ = nullptr;
  bool scanned_ = false;
};

}  // namespace furrow
