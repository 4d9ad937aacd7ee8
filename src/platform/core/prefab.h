#pragma once
// A template of objects: a named builder that fills a fresh root object. Instantiating it builds a
// copy at a position and rotation; the whole copy is awake before any of it starts.

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace furrow {

class GameObject;
class World;

class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  explicit operator bool() const { return static_cast<bool>(build_); }

  /// Builds a copy with its root at `position`/`rotation`, under `parent` when given.
  GameObject* Instantiate(World& world, const Vec3& position = {}, const Quat& rotation = {},
                          GameObject* parent = nullptr) const;

 private:
  std::string name_;
  Builder build_;
};

}  // namespace furrow
