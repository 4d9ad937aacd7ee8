/*
 * Narrows Bullet's ray hits to tagged objects whose collider's layer is in the mask:
 * needsCollision drops untagged objects before any shape test, then addSingleResult maps each hit
 * to its Collider and keeps it as the nearest so far.
 */
#include "platform/physics/internal/layer_ray_callback.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace furrow {

bool LayerRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return o->getUserIndex() == kBodyTag || o->getUserIndex() == kColliderTag;
}

btScalar LayerRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  const btCollisionObject* o = r.m_collisionObject;
  Collider* c = nullptr;
  if (o->getUserIndex() == kColliderTag) {
    c = static_cast<Collider*>(o->getUserPointer());
  } else {
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    int i = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    c = b->solidCollider(i);
  }
  // Returning the unchanged fraction rejects the hit without shortening the ray, so a farther
  // collider in the mask can still be found.
  if (!c) return m_closestHitFraction;
  int layer = c->gameObject()->layer;
  if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return m_closestHitFraction;
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = o;
  collider = c;
  normal = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return r.m_hitFraction;
}

}  // namespace furrow
