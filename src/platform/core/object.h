#pragma once
// Base of everything a Ref<T> can point at: carries the life token that weak handles watch.

#include <memory>

namespace furrow {

class Object {
 public:
  Object() : alive_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Token that expires when this object is destroyed; Ref<T> watches it.
  std::weak_ptr<char> LifeToken() const { return alive_; }
  /// True between construction and destruction (false once marked for end-of-frame removal too).
  bool IsDestroyed() const { return destroyed_; }

 protected:
  friend class World;
  bool destroyed_ = false;

 private:
  std::shared_ptr<char> alive_;
};

}  // namespace furrow
