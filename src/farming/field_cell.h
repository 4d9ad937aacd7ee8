#pragma once
// What every field cell does alike. Only the machine's working collider (or the drone's sprayer)
// works a cell; the completion test asks whether the count has reached the level's target with
// the field-finished instructions not yet begun and, if so, calls the manager's step that ends
// the field work. Each kind of cell changes its own look in Work(), out of the steps below, in
// its own order. Timed steps belong to the cell: hiding its object drops them. No per-frame work.

#include "farming/field_work_clock.h"
#include "platform/core/behaviour.h"

namespace furrow {

class FieldCell : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) final;
  void OnDisable() override;

 protected:
  /// When the completion test runs. BeforeWork: on a machine entry, before the cell is worked, so
  /// the pass that finds the target reached ends the field and leaves its cell unworked.
  /// AfterEveryEntry: after the work, on any entry, so the cut that reaches the target ends the
  /// field at once.
  enum class Test { BeforeWork, AfterEveryEntry };
  /// The manager's step that ends the field work.
  enum class Finish { CropingComplete, SprayingComplete };

  explicit FieldCell(Test test = Test::BeforeWork, Finish finish = Finish::CropingComplete)
      : test_(test), finish_(finish) {}

  /// Works the cell: its new look and its count. Runs on every machine entry the test lets through.
  virtual void Work() = 0;

  /// Switches off this cell's box volume, so that the cell counts once.
  void SwitchOffVolume();
  /// Adds one worked cell to the level's count and moves the progress bar to it.
  static void Count();
  /// Runs `step` on this cell `seconds` of game time from now, unless its object is hidden first.
  void After(double seconds, FieldWorkClock::Step step);

 private:
  /// The completion test; true when the target was found reached (whether or not a manager ran).
  bool FinishIfTargetReached() const;

  Test test_;
  Finish finish_;
  bool timed_ = false;  // has asked for a timed step, so hiding it has steps to drop
};

}  // namespace furrow
