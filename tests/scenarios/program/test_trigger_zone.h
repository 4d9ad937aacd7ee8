#pragma once
// Test-scene behaviour: a trigger volume that shows a marker while something is inside, says so
// on a label and counts the entries in the store.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;
class Text;

class TestTriggerZone : public Behaviour {
 public:
  /// Store key counting entries.
  static constexpr const char* kVisitsKey = "TestZoneVisits";

  /// Shown while something is inside.
  Ref<GameObject> marker;
  /// Reads "inside" or "outside".
  Ref<Text> label;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Show();
  int inside_ = 0;
};

}  // namespace furrow
