/*
 * Counts the colliders inside, so the marker and label change back only when the last one has
 * left.
 */
#include "scenarios/program/test_trigger_zone.h"

#include "platform/core/world.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

namespace furrow {

void TestTriggerZone::OnTriggerEnter(Collider& /*other*/) {
  ++inside_;
  world().store().SetInt(kVisitsKey, world().store().GetInt(kVisitsKey) + 1);
  Show();
}

void TestTriggerZone::OnTriggerExit(Collider& /*other*/) {
  // An exit without a matching entry leaves the count at zero.
  if (inside_ > 0) --inside_;
  Show();
}

void TestTriggerZone::Show() {
  if (GameObject* m = marker.Get()) m->SetActive(inside_ > 0);
  if (Text* t = label.Get()) t->text = inside_ > 0 ? "inside" : "outside";
}

}  // namespace furrow
