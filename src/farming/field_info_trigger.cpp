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
  LevelScript* script = LevelScript::instance.Get();
  if (!gm || !script) return;
  if (auto* volume = gameObject()->GetComponent<BoxCollider>()) volume->SetEnabled(false);
  level::FreezeVehicle();
  // An after-engine-start list still open would be stepped under the introduction's texts.
  script->CloseOpenLists();
  // The introduction has its own camera; the level script brings these back at its end.
  level::Hide(gm->Vehicle_Canvas);
  level::Hide(gm->Vehicle_Camera);
  level::Show(script->FieldIntroAnimation);
  gm->BoolFieldIntroInstruction = true;
  level::Hide(script->DirectionsTowardsField);
}

}  // namespace furrow
