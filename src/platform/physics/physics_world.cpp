/*
 * Runs rigid bodies, solid colliders and joints in a Bullet world and keeps every registered
 * collider in a TriggerTracker as well. ColliderOn only queues; SyncPending, called by FixedStep
 * and Raycast, does the reading and gives each collider a tracker id that also indexes slots_.
 * FixedStep pushes settings and moved transforms into Bullet, steps it, pulls the poses back, then
 * updates and dispatches triggers. Transform versions tell moves made by other code from those the
 * step wrote. Solids of a body are children of its compound, in the order of its solids_ list.
 */
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/internal/bullet_convert.h"
#include "platform/physics/internal/bullet_shape.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/internal/layer_ray_callback.h"
#include "platform/physics/internal/physics_backend.h"
#include "platform/physics/internal/rigidbody_backend.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_tracker.h"

namespace furrow {

// Owns what Bullet sees only through raw pointers, so RemoveSolid must detach the object or
// compound child before the shape is freed. The slot's index is the collider's proxy_.
struct PhysicsWorld::Slot {
  ColliderShape desc;
  std::unique_ptr<btCollisionShape> shape;    // solid colliders
  std::unique_ptr<btCollisionObject> object;  // static solid colliders
  Vec3 localPos;                              // pose in the body's frame (solid body colliders)
  Quat localRot;
};

namespace {

// Keeps the far end of a ray finite when the caller passes an infinite distance.
constexpr float kMaxRay = 1e5f;

// A layer outside 0..31 counts as 0, so the result can index layerMasks_ and be used as a shift.
int LayerOf(const GameObject* g) { return g->layer >= 0 && g->layer < 32 ? g->layer : 0; }

btRigidBody* BodyOf(const Rigidbody* b) { return RigidbodyBackend::Of(*b).body.get(); }
btCompoundShape* CompoundOf(const Rigidbody* b) { return RigidbodyBackend::Of(*b).compound.get(); }

bool IsAncestorOrSelf(const GameObject* a, const GameObject* g) {
  for (; g; g = g->parent())
    if (g == a) return true;
  return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : backend_(std::make_unique<PhysicsBackend>()),
      triggers_(std::make_unique<TriggerTracker>()) {
  for (uint32_t& m : layerMasks_) m = LayerMask::kEverything;
  backend_->world.setGravity(ToBt(gravity_));
  pending_.reserve(64);
}

// Colliders, bodies and joints are not owned here and may live on, so each is cut loose. Joints
// drop first because their constraints refer to bodies; solids leave next, while the compounds
// holding them are still at hand; bodies go last.
PhysicsWorld::~PhysicsWorld() {
  for (HingeJoint* j : joints_) {
    j->Drop();
    j->physics_ = nullptr;
  }
  for (int id = 0; id < triggers_->capacity(); ++id) {
    TriggerTracker::Proxy& p = triggers_->proxy(id);
    if (!p.live) continue;
    Collider* c = p.collider;
    RemoveSolid(c, slots_[id]);
    c->proxy_ = -1;
    c->body_ = nullptr;
    c->physics_ = nullptr;
  }
  for (Collider* c : pending_)
    if (c) {
      c->dirtySlot_ = -1;
      c->physics_ = nullptr;
    }
  for (Rigidbody* b : bodies_) {
    backend_->world.removeRigidBody(BodyOf(b));
    b->physics_ = nullptr;
    b->slot_ = -1;
  }
}

void PhysicsWorld::SetStepHook(StepHook hook, void* user) {
  stepHook_ = hook;
  stepHookUser_ = user;
  // PreTick casts the world user info back to a PhysicsWorld, so `this` must be what is passed.
  // The final true asks Bullet to call before the step is simulated, not after.
  backend_->world.setInternalTickCallback(hook ? &PhysicsBackend::PreTick : nullptr, this, true);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  backend_->world.setGravity(ToBt(g));
  for (Rigidbody* b : bodies_) {
    b->applied_.dt = -1;  // re-apply gravity at the next step
    ApplySettings(b, b->world().time().fixedDeltaTime);
    // Bullet does not integrate sleeping bodies, so without waking they would ignore the new
    // gravity.
    BodyOf(b)->activate(true);
  }
}

uint32_t PhysicsWorld::collisionMask(int layer) const {
  return layer >= 0 && layer < 32 ? layerMasks_[layer] : LayerMask::kNothing;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && !(layerMasks_[a] & (1u << b));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  for (int l : {a, b})
    if (l < 0 || l > 31)
      throw std::out_of_range("IgnoreLayerCollision: layer " + std::to_string(l) + " is outside 0..31");
  // The table is kept symmetric: ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5,
  // so GetIgnoreLayerCollision answers the same in either order.
  if (ignore) {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  } else {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  }
  // Bullet copied the mask into each broadphase proxy when the object was added, so a change to
  // layerMasks_ alone would not reach objects already in the world.
  btCollisionObjectArray& objs = backend_->world.getCollisionObjectArray();
  for (int i = 0; i < objs.size(); ++i) {
    btCollisionObject* o = objs[i];
    btBroadphaseProxy* h = o->getBroadphaseHandle();
    if (!h) continue;
    int layer = 0;
    if (o->getUserIndex() == LayerRayCallback::kBodyTag) layer = LayerOf(static_cast<Rigidbody*>(o->getUserPointer())->gameObject());
    else if (o->getUserIndex() == LayerRayCallback::kColliderTag) layer = LayerOf(static_cast<Collider*>(o->getUserPointer())->gameObject());
    else continue;
    h->m_collisionFilterMask = static_cast<int>(layerMasks_[layer]);
    backend_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(h, &backend_->dispatcher);
  }
}

int PhysicsWorld::BulletGroup(int layer) const { return static_cast<int>(1u << layer); }

// ---- registration ------------------------------------------------------------------------------

void PhysicsWorld::ScanWorld() {
  scanned_ = true;
  World* w = world();
  if (!w) return;
  std::vector<Rigidbody*> bodies;
  // Here and below, a component whose physics_ is already set has announced itself and is passed
  // over, so nothing is added twice.
  w->FindAll(bodies);
  for (Rigidbody* b : bodies)
    if (!b->physics_ && b->isActiveAndEnabled()) BodyOn(b);
  std::vector<Collider*> colliders;
  w->FindAll(colliders);
  for (Collider* c : colliders)
    if (!c->physics_ && c->isActiveAndEnabled()) ColliderOn(c);
  std::vector<HingeJoint*> joints;
  w->FindAll(joints);
  for (HingeJoint* j : joints)
    if (!j->physics_ && j->isActiveAndEnabled()) JointOn(j);
}

// Registration waits for SyncPending, so several changes in between cost one read. dirtySlot_ is
// the collider's index in pending_ and makes repeated calls harmless.
void PhysicsWorld::ColliderOn(Collider* c) {
  c->physics_ = this;
  if (c->dirtySlot_ >= 0) return;
  c->dirtySlot_ = static_cast<int>(pending_.size());
  pending_.push_back(c);
}

void PhysicsWorld::ColliderOff(Collider* c) {
  if (c->dirtySlot_ >= 0) {
    // Nulled, not erased: erasing would shift the later entries and make their dirtySlot_ wrong.
    pending_[c->dirtySlot_] = nullptr;
    c->dirtySlot_ = -1;
  }
  if (c->proxy_ >= 0) Unregister(c);
  c->physics_ = nullptr;
}

void PhysicsWorld::SyncPending() {
  if (!scanned_) ScanWorld();
  for (size_t i = 0; i < pending_.size(); ++i) {
    Collider* c = pending_[i];
    if (!c) continue;
    c->dirtySlot_ = -1;
    if (!c->isActiveAndEnabled()) continue;
    // A collider that already has a proxy keeps its id and is only read again.
    if (c->proxy_ >= 0) Reread(c);
    else Register(c);
  }
  pending_.clear();
}

// Takes the nearest body at or above the collider. One that BodyOff has released no longer points
// to this world and is passed over, which is how its colliders fall to a body further up.
Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
  for (const GameObject* g = c->gameObject(); g; g = g->parent())
    if (Rigidbody* b = g->GetComponent<Rigidbody>(); b && b->physics_ == this) return b;
  return nullptr;
}

void PhysicsWorld::Register(Collider* c) {
  ColliderShape desc = c->Describe();
  // Ground is static even when it sits below a body.
  Rigidbody* body = desc.kind == ColliderShape::Kind::Ground ? nullptr : FindBody(c);
  const Transform& t = c->transform();
  Vec3 scale = t.lossyScale();
  WorldShape ws = WorldShape::Make(desc, t.position(), t.rotation(), scale);
  int id = triggers_->Add(c, ws, body ? body->gameObject() : nullptr, desc.isTrigger, LayerOf(c->gameObject()));
  triggers_->proxy(id).version = t.version();
  if (id >= static_cast<int>(slots_.size())) slots_.resize(std::max<size_t>(id + 1, slots_.size() * 2));
  Slot& s = slots_[id];
  s = Slot{};
  s.desc = desc;
  c->proxy_ = id;
  c->body_ = body;
  c->physics_ = this;
  // Comes after the fields are set, because AddSolid uses body_ to choose between a compound child
  // and a static object.
  if (!desc.isTrigger) AddSolid(c, s, scale);
}

void PhysicsWorld::Reread(Collider* c) {
  int id = c->proxy_;
  Slot& s = slots_[id];
  // Must run while body_ still names the old body, since that is how RemoveSolid finds the
  // compound holding the old shape.
  RemoveSolid(c, s);
  ColliderShape desc = c->Describe();
  Rigidbody* body = desc.kind == ColliderShape::Kind::Ground ? nullptr : FindBody(c);
  const Transform& t = c->transform();
  Vec3 scale = t.lossyScale();
  WorldShape ws = WorldShape::Make(desc, t.position(), t.rotation(), scale);
  triggers_->Change(id, ws, body ? body->gameObject() : nullptr, desc.isTrigger, LayerOf(c->gameObject()));
  triggers_->proxy(id).version = t.version();
  s.desc = desc;
  c->body_ = body;
  if (!desc.isTrigger) AddSolid(c, s, scale);
}

void PhysicsWorld::Unregister(Collider* c) {
  int id = c->proxy_;
  RemoveSolid(c, slots_[id]);
  slots_[id] = Slot{};
  triggers_->Remove(id);
  c->proxy_ = -1;
  c->body_ = nullptr;
}

// Gives the collider's centre and rotation in a frame whose origin is the body's centre of mass,
// as Bullet expects of compound children. For an unrotated body at the origin with centre of mass
// (0, -1, 0), a collider centred at (2, 0, 0) gets (2, 1, 0). Returns whether the stored pose
// changed.
bool PhysicsWorld::LocalInBody(const Collider* c, const Rigidbody* b, Vec3& pos, Quat& rot) const {
  const Transform& bt = b->transform();
  const Transform& ct = c->transform();
  Quat br = bt.rotation();
  Vec3 origin = bt.position() + br * b->applied_.centerOfMass;
  Quat inv = br.Inverse();
  Quat cr = ct.rotation();
  Vec3 centre = ct.position() + cr * Scale(ct.lossyScale(), c->center);
  Vec3 p = inv * (centre - origin);
  Quat r = (inv * cr).Normalized();
  // The limit is on the squared distance, so moves up to 1e-5 count as none. The absolute value is
  // there because q and -q are the same rotation.
  bool changed = (p - pos).SqrLength() > 1e-10f || std::fabs(Dot(r, rot)) < 1.0f - 1e-7f;
  pos = p;
  rot = r;
  return changed;
}

void PhysicsWorld::AddSolid(Collider* c, Slot& s, const Vec3& scale) {
  s.shape = MakeBulletShape(s.desc, scale);
  if (Rigidbody* b = c->body_) {
    LocalInBody(c, b, s.localPos, s.localRot);
    CompoundOf(b)->addChildShape(btTransform(ToBt(s.localRot), ToBt(s.localPos)), s.shape.get());
    // Must match the order of the compound's children: a ray hit reports a child index, and
    // solidCollider is asked for the collider at that index.
    b->solids_.push_back(c);
    b->massDirty_ = true;
    if (b->physics_) {
      // Refreshes the bounds now, as a ray may be cast before the next step and the broadphase
      // would still hold the old box.
      backend_->world.updateSingleAabb(BodyOf(b));
      BodyOf(b)->activate();
    }
    return;
  }
  const Transform& t = c->transform();
  Quat r = t.rotation();
  Vec3 centre = t.position() + r * Scale(scale, c->center);
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(btTransform(ToBt(r), ToBt(centre)));
  s.object->setUserPointer(c);
  s.object->setUserIndex(LayerRayCallback::kColliderTag);
  int layer = LayerOf(c->gameObject());
  backend_->world.addCollisionObject(s.object.get(), BulletGroup(layer), static_cast<int>(layerMasks_[layer]));
}

// Harmless for a trigger, which has no object, no shape and no entry in solids_.
void PhysicsWorld::RemoveSolid(Collider* c, Slot& s) {
  if (s.object) {
    backend_->world.removeCollisionObject(s.object.get());
    s.object.reset();
  }
  if (Rigidbody* b = c->body_) {
    auto it = std::find(b->solids_.begin(), b->solids_.end(), c);
    if (it != b->solids_.end()) {
      // Bullet moves the last child into the freed index; mirror that.
      int i = static_cast<int>(it - b->solids_.begin());
      CompoundOf(b)->removeChildShapeByIndex(i);
      b->solids_[i] = b->solids_.back();
      b->solids_.pop_back();
      b->massDirty_ = true;
      if (b->physics_) backend_->world.updateSingleAabb(BodyOf(b));
    }
  }
  // Only now does neither the static object nor the compound point at the shape.
  s.shape.reset();
}

// ---- bodies ------------------------------------------------------------------------------------

void PhysicsWorld::PlaceBody(Rigidbody* b) {
  const Transform& t = b->transform();
  Quat r = t.rotation();
  // Bullet puts a body's origin at its centre of mass. The applied value is used because the
  // compound's child poses were computed from it.
  btTransform x(ToBt(r), ToBt(t.position() + r * b->applied_.centerOfMass));
  BodyOf(b)->setWorldTransform(x);
  BodyOf(b)->setInterpolationWorldTransform(x);
  // Marks this pose as seen, so PushTransforms does not place the body again.
  b->version_ = t.version();
}

void PhysicsWorld::BodyOn(Rigidbody* b) {
  if (b->physics_) return;
  b->physics_ = this;
  b->slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  b->applied_ = Rigidbody::Applied{};
  // Comes before PlaceBody, which needs applied_.centerOfMass filled in.
  ApplySettings(b, b->world().time().fixedDeltaTime);
  PlaceBody(b);
  int layer = LayerOf(b->gameObject());
  backend_->world.addRigidBody(BodyOf(b), BulletGroup(layer), static_cast<int>(layerMasks_[layer]));
  // Code may move a kinematic body at any time, so it is never put to sleep.
  if (b->kinematic_) BodyOf(b)->forceActivationState(DISABLE_DEACTIVATION);
  else BodyOf(b)->forceActivationState(ACTIVE_TAG);
  b->wasAwake_ = true;
  // Colliders below now belong to this body: read them again at the next sync.
  scratch_.clear();
  // Only colliders with a proxy need queueing again; those still pending will find this body when
  // Register runs.
  b->gameObject()->GetComponentsInChildren(scratch_);
  for (Collider* c : scratch_)
    if (c->physics_ == this && c->proxy_ >= 0) ColliderOn(c);
}

void PhysicsWorld::BodyOff(Rigidbody* b) {
  if (b->physics_ != this) return;
  // Gathered before anything changes, since the loop at the end may alter the tracker's list.
  scratch_.clear();
  for (int id : triggers_->bodyProxies()) {
    Collider* c = triggers_->proxy(id).collider;
    if (c->body_ == b) scratch_.push_back(c);
  }
  // A constraint must not outlive either body in Bullet; it comes back when the body does.
  for (HingeJoint* j : joints_)
    if (j->Joins(b)) j->Drop();
  backend_->world.removeRigidBody(BodyOf(b));
  // The last body fills the gap, so removal needs no shifting. When b is itself the last, these
  // lines write its own slot_, which is why that is reset only afterwards.
  Rigidbody* last = bodies_.back();
  bodies_[b->slot_] = last;
  last->slot_ = b->slot_;
  bodies_.pop_back();
  // Must precede Reread, or FindBody would hand the colliders straight back to this body.
  b->physics_ = nullptr;
  b->slot_ = -1;
  // Hidden with its object: its colliders go too. Otherwise they fall to a body above, or stay.
  bool hiding = !b->gameObject()->activeInHierarchy();
  for (Collider* c : scratch_) {
    if (hiding) ColliderOff(c);
    else Reread(c);
  }
}

void PhysicsWorld::BodyKinematicChanged(Rigidbody* b) {
  btRigidBody* rb = BodyOf(b);
  // Taken out and added again so that Bullet files the body under its new kind, with the new mass
  // and flags in place.
  backend_->world.removeRigidBody(rb);
  ApplySettings(b, b->world().time().fixedDeltaTime);
  int layer = LayerOf(b->gameObject());
  backend_->world.addRigidBody(rb, BulletGroup(layer), static_cast<int>(layerMasks_[layer]));
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  if (b->kinematic_) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
}

void PhysicsWorld::JointOn(HingeJoint* j) {
  if (j->physics_ == this) return;
  j->physics_ = this;
  joints_.push_back(j);
}

void PhysicsWorld::JointOff(HingeJoint* j) {
  if (j->physics_ != this) return;
  j->Drop();
  joints_.erase(std::find(joints_.begin(), joints_.end(), j));
  j->physics_ = nullptr;
}

void PhysicsWorld::SyncJoints() {
  for (HingeJoint* j : joints_) j->Sync();
}

void PhysicsWorld::RebuildMass(Rigidbody* b) {
  btRigidBody* rb = BodyOf(b);
  // Bullet reads a mass of zero as immovable, so a dynamic body gets at least a tiny one.
  float m = std::max(b->mass, 1e-4f);
  if (b->kinematic_) {
    rb->setMassProps(0, btVector3(0, 0, 0));
    // setMassProps with zero mass has just marked the body static; that flag is swapped for the
    // kinematic one.
    rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                          btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    // A solid ball has inertia 2/5·m·r², which for r = 0.5 is 0.1·m: a mass of 20 gives 2 about
    // each axis.
    btVector3 inertia(0.1f * m, 0.1f * m, 0.1f * m);  // no solid shape: a half-metre ball
    if (CompoundOf(b)->getNumChildShapes() > 0) CompoundOf(b)->calculateLocalInertia(m, inertia);
    rb->setMassProps(m, inertia);
    rb->setCollisionFlags(rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  // The world-space tensor is derived from the local inertia and the rotation, so it is stale
  // until recomputed.
  rb->updateInertiaTensor();
  b->massDirty_ = false;
}

// Compares the Rigidbody's public settings with the copy last given to Bullet and passes on only
// what differs, which keeps the call cheap enough for every body in every step.
void PhysicsWorld::ApplySettings(Rigidbody* b, float dt) {
  Rigidbody::Applied& a = b->applied_;
  btRigidBody* rb = BodyOf(b);
  float m = std::max(b->mass, 1e-4f);
  bool massChanged = b->massDirty_ || m != a.mass || b->kinematic_ != a.kinematic;
  if (!(b->centerOfMass == a.centerOfMass)) {
    a.centerOfMass = b->centerOfMass;
    // Child poses are measured from the centre of mass, so moving it shifts all of them.
    for (size_t i = 0; i < b->solids_.size(); ++i) {
      Collider* c = b->solids_[i];
      Slot& s = slots_[c->proxy_];
      LocalInBody(c, b, s.localPos, s.localRot);
      CompoundOf(b)->updateChildTransform(static_cast<int>(i), btTransform(ToBt(s.localRot), ToBt(s.localPos)), true);
    }
    // Moves Bullet's origin to the new centre of mass, so that the object itself stays where it
    // is.
    if (b->physics_) PlaceBody(b);
    massChanged = true;
  }
  if (massChanged) {
    RebuildMass(b);
    a.mass = m;
    a.kinematic = b->kinematic_;
  }
  // A mass change belongs here too: Bullet stores gravity as a force, acceleration times mass, so
  // the old force would be wrong for the new mass.
  if (massChanged || b->drag != a.drag || b->angularDrag != a.angularDrag || dt != a.dt ||
      b->useGravity != a.useGravity) {
    // Bullet scales velocity by (1 - d)^dt; pick d so that this is 1 / (1 + drag·dt).
    auto damping = [dt](float drag) {
      if (drag <= 0 || dt <= 0) return 0.0f;
      // With drag 1 and dt 0.02, d = 1 - 1.02^-50, about 0.628; Bullet's (1 - d)^0.02 then gives 1
      // / 1.02, about 0.98 a step.
      return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    rb->setDamping(damping(b->drag), damping(b->angularDrag));
    rb->setGravity(b->useGravity && !b->kinematic_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    a.drag = b->drag;
    a.angularDrag = b->angularDrag;
    a.dt = dt;
    a.useGravity = b->useGravity;
  }
  if (b->freezeRotation != a.freezeRotation) {
    rb->setAngularFactor(b->freezeRotation ? 0.0f : 1.0f);
    a.freezeRotation = b->freezeRotation;
  }
  // Repeated on every call, because a zero angular factor blocks new spin but does not remove spin
  // the body already has.
  if (b->freezeRotation) rb->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::PushTransforms() {
  for (Rigidbody* b : bodies_) {
    if (b->transform().version() == b->version_) continue;
    PlaceBody(b);  // moved by code: kinematic follows, dynamic is teleported (velocity kept)
    if (!b->kinematic_) BodyOf(b)->activate(true);
  }
}

void PhysicsWorld::PullTransforms() {
  // A body is written before the bodies below it in the object tree: writing a parent after its
  // child would carry the child off the pose the physics gave it (a trailer on its tractor).
  depths_.resize(bodies_.size());
  int deepest = 0;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    int d = 0;
    for (const GameObject* g = bodies_[i]->gameObject()->parent(); g; g = g->parent()) ++d;
    depths_[i] = d;
    deepest = std::max(deepest, d);
  }
  // One pass per depth, so roots are written first. Kinematic bodies are skipped: their transform
  // is the source of the pose, not its result.
  for (int depth = 0; depth <= deepest; ++depth)
    for (size_t i = 0; i < bodies_.size(); ++i) {
      Rigidbody* b = bodies_[i];
      if (depths_[i] != depth || b->kinematic_) continue;
      bool awake = BodyOf(b)->isActive();
      // The wasAwake_ test allows one more write after a body falls asleep, so its resting pose
      // reaches the transform.
      if (awake || b->wasAwake_) {
        const btTransform& x = BodyOf(b)->getWorldTransform();
        Quat r = FromBt(x.getRotation()).Normalized();
        // Reverses PlaceBody: with a centre of mass of (0, -1, 0), no rotation and Bullet's origin
        // at height 4, the object is put at height 5.
        b->transform().SetPositionAndRotation(FromBt(x.getOrigin()) - r * b->applied_.centerOfMass, r);
      }
      b->wasAwake_ = awake;
    }
  // After all writes: a parent body's write moves its child bodies' versions too.
  for (Rigidbody* b : bodies_) b->version_ = b->transform().version();
}

// Catches what was changed without a call to this class: a new shape description, layer or parent
// means a full Reread, while a mere move updates the tracker and, if needed, the compound.
void PhysicsWorld::WatchBodyColliders() {
  scratch_.clear();
  const std::vector<int>& list = triggers_->bodyProxies();
  for (size_t i = 0; i < list.size(); ++i) {
    int id = list[i];
    TriggerTracker::Proxy& p = triggers_->proxy(id);
    Collider* c = p.collider;
    Slot& s = slots_[id];
    const Transform& t = c->transform();
    if (!(c->Describe() == s.desc) || LayerOf(c->gameObject()) != p.layer) {
      scratch_.push_back(c);
      continue;
    }
    uint64_t v = t.version();
    if (v == p.version) continue;
    if (!IsAncestorOrSelf(c->body_->gameObject(), c->gameObject())) {  // moved out from under its body
      scratch_.push_back(c);
      continue;
    }
    p.version = v;
    triggers_->Move(id, WorldShape::Make(s.desc, t.position(), t.rotation(), t.lossyScale()));
    // A collider simply carried along by its body keeps its local pose, so the compound and mass
    // are left alone. Triggers have no shape and stop at the first test.
    if (s.shape && LocalInBody(c, c->body_, s.localPos, s.localRot)) {
      Rigidbody* b = c->body_;
      int k = static_cast<int>(std::find(b->solids_.begin(), b->solids_.end(), c) - b->solids_.begin());
      CompoundOf(b)->updateChildTransform(k, btTransform(ToBt(s.localRot), ToBt(s.localPos)), true);
      b->massDirty_ = true;
      backend_->world.updateSingleAabb(BodyOf(b));
    }
  }
  // Left until the walk is over, because Reread may change the list being walked.
  for (Collider* c : scratch_) Reread(c);
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(World& /*world*/, float dt) {
  // The order matters: colliders join their bodies before settings are applied, so mass and
  // inertia include them, and moved transforms are pushed before joints sync and Bullet steps.
  SyncPending();
  for (Rigidbody* b : bodies_) ApplySettings(b, dt);
  PushTransforms();
  SyncJoints();
  // Zero substeps makes Bullet advance once by exactly dt, with no time accumulator or
  // interpolation of its own.
  backend_->world.stepSimulation(dt, 0, dt);
  PullTransforms();
  WatchBodyColliders();
  // Runs after the poses are pulled back and body colliders moved, so contacts reflect where
  // things ended up in this step.
  triggers_->Update(layerMasks_, ++step_);
  stats_.movedColliders = triggers_->lastMoved();
  stats_.candidates = triggers_->lastCandidates();
  stats_.contacts = triggers_->contactCount();
  triggers_->Dispatch();
}

// ---- casts -------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool hitTriggers) {
  hit = RaycastHit{};
  auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
  Vec3 d = direction.Normalized();
  // Writing the distance test as a negation also turns away NaN.
  if (!finite(origin) || !finite(d) || d.SqrLength() == 0 || !(maxDistance > 0)) return false;
  float maxT = std::min(maxDistance, kMaxRay);
  // Lets the ray see colliders enabled or changed since the last step.
  SyncPending();
  LayerRayCallback cb(layerMask);
  backend_->world.rayTest(ToBt(origin), ToBt(origin + d * maxT), cb);
  bool found = cb.collider != nullptr;
  // The fraction runs along the clamped ray: 0.25 of a 40-unit ray is a distance of 10.
  float t = found ? cb.m_closestHitFraction * maxT : maxT;
  Vec3 n = FromBt(cb.normal);
  Collider* col = cb.collider;
  if (hitTriggers) {
    float tt;
    Vec3 nn;
    Collider* tc = nullptr;
    // The trigger search is cut off at the solid hit, so a trigger wins only when it is strictly
    // nearer; at equal distance the solid hit stays.
    if (triggers_->Raycast(origin, d, t, layerMask, tt, nn, tc) && (!found || tt < t)) {
      found = true;
      t = tt;
      n = nn;
      col = tc;
    }
  }
  if (!found) return false;
  hit.point = origin + d * t;
  hit.normal = n.Normalized();
  hit.distance = t;
  hit.collider = col;
  return true;
}

bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, uint32_t layerMask,
                            bool hitTriggers) {
  Vec3 d = end - start;
  float len = d.Length();
  // Too short to give a dependable direction, so the line counts as a miss, even inside a
  // collider.
  if (len < 1e-6f) {
    hit = RaycastHit{};
    return false;
  }
  return Raycast(start, d / len, len, hit, layerMask, hitTriggers);
}

}  // namespace furrow
