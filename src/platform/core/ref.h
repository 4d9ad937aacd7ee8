#pragma once
// Weak handle to a scene object or component: reads as absent once the target is destroyed or its
// scene unloaded. Every reference from one scene object to another is one of these.

#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace furrow {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.RawUnchecked()), token_(o.Token()) {}

  Ref& operator=(T* p) { Reset(p); return *this; }
  Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }

  /// The target, or nullptr when absent.
  T* Get() const { return Alive() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  /// Present: the target lives and has not been marked for destruction.
  explicit operator bool() const { return Alive(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  T* RawUnchecked() const { return ptr_; }
  const std::weak_ptr<char>& Token() const { return token_; }

 private:
  bool Alive() const {
    if (ptr_ == nullptr || token_.expired()) return false;
    return !static_cast<const Object*>(ptr_)->IsDestroyed();
  }
  void Reset(T* p) {
    ptr_ = p;
    if (p) token_ = static_cast<const Object*>(p)->LifeToken();
    else token_.reset();
  }

  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace furrow
