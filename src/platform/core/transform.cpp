/*
 * Derives world poses from local values by recursing up the parent chain on each read, while the
 * world setters convert into the parent's frame first. Changes are tracked with one stamp counter
 * shared by all transforms: Touch takes the next stamp, and version() reports the newest one along
 * the chain.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace furrow {

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vec3& pos) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

void Transform::SetRotation(const Quat& q) {
  Transform* p = parent();
  SetLocalRotation(p ? (p->rotation().Inverse() * q).Normalized() : q);
}

void Transform::SetPositionAndRotation(const Vec3& pos, const Quat& q) {
  SetPosition(pos);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  // Undoes TransformPoint in reverse order: translation, then rotation, then scale.
  Vec3 d = rotation().Inverse() * (world - position());
  Vec3 s = lossyScale();
  // An axis scaled to almost nothing is divided by 1, which avoids infinities, but a point cannot
  // be recovered along it.
  auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
  return {d.x / safe(s.x), d.y / safe(s.y), d.z / safe(s.z)};
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 dir = target - position();
  if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // The world pose must be read before relinking, since afterwards it would be computed from the
  // new parent. An object at x 5 moved under an unrotated, unscaled parent at x 2 ends with local
  // x 3.
  Vec3 p = position();
  Quat r = rotation();
  owner_->SetParentObject(parent ? parent->gameObject() : nullptr);
  if (worldPositionStays) SetPositionAndRotation(p, r);
  // A fresh stamp exceeds all earlier ones, so version() rises even when the new parent's chain is
  // older.
  Touch();
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& c = owner_->children();
  if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
  return &c[index]->transform;
}

// Each path segment is matched among direct children only, and the first match is taken without
// backtracking. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (GameObject* c : at->owner_->children()) {
      if (c->name == name) {
        next = &c->transform;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

namespace {
uint64_t g_lastStamp = 0;  // transforms are moved on the main thread only
}  // namespace

void Transform::Touch() { version_ = ++g_lastStamp; }

uint64_t Transform::version() const {
  // The cached result holds until a stamp is issued anywhere, so repeated reads between moves skip
  // the walk.
  if (chainAt_ == g_lastStamp && chainAt_ != 0) return chainVersion_;
  const Transform* p = parent();
  // Taking the maximum makes an ancestor's move count as a change here: own stamp 3 under a parent
  // at 7 reports 7.
  chainVersion_ = p ? std::max(version_, p->version()) : version_;
  chainAt_ = g_lastStamp;
  return chainVersion_;
}

}  // namespace furrow
