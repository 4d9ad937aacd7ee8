/*
 * Hands over from the finished animation to the driving view and the instruction panel. StartIntro
 * hides the start button's image, shows the vehicle canvas and camera without the playing buttons,
 * steps the field-intro list and finally hides the animation object.
 */
#include "level/field_intro_anim_functions.h"

#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "platform/core/game_object.h"
#include "platform/graphics/animator.h"
#include "platform/ui/image.h"

namespace furrow {

void FieldIntroAnimFunctions::StartIntro() {
  GameplayManager* gm = GameplayManager::instance.Get();
  // Without a manager nothing happens, and the animation object is not hidden.
  if (!gm) return;
  Animator* startButton = gm->StartBtnAnimator.Get();
  if (startButton)
    if (Image* image = startButton->gameObject()->GetComponent<Image>()) image->SetEnabled(false);
  level::Show(gm->Vehicle_Canvas);
  level::Hide(gm->Vehicle_PlayingButtons);
  level::Show(gm->Vehicle_Camera);
  level::Show(gm->MissionStartInstructions);
  LevelScript* script = LevelScript::instance.Get();
  if (script) script->StartFieldIntroInstruction();
  if (startButton) startButton->SetBool("GoLeft", true);
  if (script) level::Hide(script->FieldIntroAnimation);
}

}  // namespace furrow
