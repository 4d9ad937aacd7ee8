#include "farming/field_work_clock.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

namespace {
// Enough for the cells a machine sweeps within the longest wait; more only grows the list once.
constexpr size_t kReserved = 256;
}  // namespace

void FieldWorkClock::Awake() {
  instance = this;
  entries_.reserve(kReserved);
}

void FieldWorkClock::After(Behaviour& owner, double seconds, Step step) {
  if (!owner.gameObject()->activeInHierarchy()) return;  // a hidden object runs no timed steps
  FieldWorkClock* clock = instance.Get();
  if (!clock) {
    GameObject* holder = owner.world().CreateObject("FieldWorkClock");
    clock = holder->AddComponent<FieldWorkClock>();
    instance = clock;
    if (clock->entries_.capacity() < kReserved) clock->entries_.reserve(kReserved);
  }
  clock->entries_.push_back({&owner, Ref<Behaviour>(&owner), owner.world().time().time + seconds, step});
}

void FieldWorkClock::Cancel(const Behaviour& owner) {
  FieldWorkClock* clock = instance.Get();
  if (!clock) return;
  for (Entry& e : clock->entries_)
    if (e.owner == &owner) e.step = nullptr;
}

void FieldWorkClock::Update() {
  if (entries_.empty()) return;
  // Index loop: a step may ask for another (it joins the end and waits at least this frame).
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (!e.step || !e.alive) {
      e.step = nullptr;
      continue;
    }
    if (world().time().time + 1e-9 < e.at) continue;
    Step step = e.step;
    e.step = nullptr;
    step(*e.owner);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.step == nullptr; });
}

}  // namespace furrow
