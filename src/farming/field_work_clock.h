#pragma once
// Timed steps of the field cells (an effect going out, a plant turning into wheat). A field holds
// thousands of cells, so instead of a coroutine frame per pass each cell hands a plain function to
// this one clock, which keeps them in a reused list: a pass allocates nothing and a resting
// field costs nothing per frame. Like a routine, a step belongs to its cell: hiding or destroying
// the cell's object before the step is due drops it.

#include <cstddef>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class FieldWorkClock : public Behaviour {
 public:
  /// What runs when a step is due; `owner` is the behaviour that asked for it.
  using Step = void (*)(Behaviour& owner);

  /// The clock of the running level; made on the first request when absent.
  static inline Ref<FieldWorkClock> instance;

  /// Runs `step` on `owner` after `seconds` of game time (stands still while paused).
  static void After(Behaviour& owner, double seconds, Step step);
  /// Drops every step still waiting for `owner` (cells call it when their object is hidden).
  static void Cancel(const Behaviour& owner);

  /// Steps waiting now.
  size_t pending() const { return entries_.size(); }

  void Awake() override;
  void Update() override;

 private:
  struct Entry {
    Behaviour* owner;
    Ref<Behaviour> alive;  // guards owner against destruction
    double at;
    Step step;
  };
  std::vector<Entry> entries_;
};

}  // namespace furrow
