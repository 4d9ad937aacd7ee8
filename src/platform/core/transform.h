#pragma once
// Position, rotation and scale of a GameObject relative to its parent, with world getters and setters.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace furrow {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p) { localPosition_ = p; Touch(); }
  void SetLocalRotation(const Quat& q) { localRotation_ = q; Touch(); }
  void SetLocalScale(const Vec3& s) { localScale_ = s; Touch(); }
  /// Local Euler angles in degrees (z, then x, then y).
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }

  /// World-space position.
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  /// World-space rotation.
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  /// Product of the scales up the hierarchy (ignores skew).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  /// Direction from local to world frame, rotation only.
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  /// Direction from world to local frame, rotation only.
  Vec3 InverseTransformDirection(const Vec3& world) const { return rotation().Inverse() * world; }

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(const Vec3& eulerDeg) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDeg)); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Direct child by name, or a path "a/b/c" of names; nullptr when not found.
  Transform* Find(std::string_view path) const;

  /// Changes whenever this transform or one above it is moved or re-parented, and never comes
  /// back to an earlier value: physics compares it to spot teleports, the renderer to keep a
  /// model matrix. (Every change takes a stamp newer than all before; this is the newest up the
  /// chain.)
  uint64_t version() const;

 private:
  friend class GameObject;
  friend class World;
  void Touch();

  // What a walk up the chain reads comes first, together: the parent's transform (the owner's
  // parent's, kept here by GameObject and World) and the versions.
  Transform* parent_ = nullptr;
  uint64_t version_ = 0;
  // version() as last worked out, and the newest stamp of any transform then: while no
  // transform has moved since, it still holds, so a frame walks each chain once.
  mutable uint64_t chainVersion_ = 0;
  mutable uint64_t chainAt_ = 0;
  GameObject* owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace furrow
