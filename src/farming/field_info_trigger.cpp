#include "farming/field_info_trigger.h"

#include "farming/farming_steps.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace furrow {

void FieldInfoTrigger::OnTriggerEnter(Collider& other) {
  if (other.gameObject()->tag != farming::kTractorBack) return;
  GameplayManager* gm = GameplayManager::instance.Get();
  LevelScript* level = LevelScript::instance.Get();
  if (!gm || !level) return;
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
  level::FreezeVehicle();
  // The introduction has its own camera; the level script brings these back at its end.
  level::Show(gm->Vehicle_Canvas, false);
  level::Show(gm->Vehicle_Camera, false);
  level::Show(level->FieldIntroAnimation, true);
  gm->BoolFieldIntroInstruction = true;
  level::Show(level->DirectionsTowardsField, false);
}

}  // namespace furrow
