#pragma once
// Listener list through which the game hooks into the vehicle package without the package knowing
// the game. Each hook belongs to an owner object and goes quiet when that owner is destroyed, so a
// hook never calls into a dead behaviour.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace furrow {

template <class... Args>
class HookList {
 public:
  using Fn = std::function<void(Args...)>;

  /// Calls `fn` on every Invoke while `owner` lives (with no owner: as long as the list lives).
  void Add(const Object* owner, Fn fn) {
    Entry e;
    e.owner = owner;
    if (owner) e.token = owner->LifeToken();
    e.fn = std::move(fn);
    entries_.push_back(std::move(e));
  }
  /// Drops every hook of `owner`.
  void Remove(const Object* owner) {
    for (Entry& e : entries_)
      if (e.owner == owner) e.fn = nullptr;
    Compact();
  }
  /// Drops every hook.
  void Clear() {
    for (Entry& e : entries_) e.fn = nullptr;
    Compact();
  }
  /// Calls the live hooks in the order they were added. Hooks added meanwhile wait for the next call.
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!Live(entries_[i])) continue;
      Fn fn = entries_[i].fn;  // a hook may remove itself or add others while it runs
      fn(args...);
    }
    --depth_;
    Compact();
  }
  /// Hooks whose owners still live.
  size_t size() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += Live(e) ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    const Object* owner = nullptr;
    std::weak_ptr<char> token;
    Fn fn;
  };
  static bool Live(const Entry& e) {
    if (!e.fn) return false;
    if (!e.owner) return true;
    return !e.token.expired() && !e.owner->IsDestroyed();
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
  }

  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace furrow
