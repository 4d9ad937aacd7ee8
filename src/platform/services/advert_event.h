#pragma once
// An event of an ad object: handlers subscribed in order, raised on the main thread.

#include <functional>
#include <utility>
#include <vector>

namespace furrow {

template <class... Args>
class AdvertEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; every raise calls all handlers in the order they were added.
  void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
  AdvertEvent& operator+=(Handler handler) {
    Subscribe(std::move(handler));
    return *this;
  }
  /// Calls every handler. A copy is iterated, so a handler may subscribe more.
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy)
      if (h) h(args...);
  }
  size_t handlerCount() const { return handlers_.size(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace furrow
