#include "app/focus_pause.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

// Panels of a level that hold play up and bring it back themselves.
constexpr std::string_view kFreezingPanels[] = {object::LevelCompletePanel, object::PetrolfullingPanel,
                                                object::MissionStartInstructions};

bool Up(const World& world, std::string_view name) {
  const GameObject* o = world.Find(name);
  return o && o->activeInHierarchy();
}

}  // namespace

bool FocusPause::ShouldPause(const State& s) {
  return s.inGameplay && !s.pausePanelUp && !s.playFrozen && s.pauseButtonReady;
}

Button* FocusPause::ReachablePause(World& world) {
  // Back on a paused panel is Resume, in a menu it is Back: only the pause button itself will do.
  Button* b = ControlRouter(world).Find(Shortcut::Back);
  return b && b->HasOperation(kPauseOperation) ? b : nullptr;
}

FocusPause::State FocusPause::Read(World& world, std::string_view sceneName) {
  State s;
  s.inGameplay = sceneName == kGameplayScene;
  s.pausePanelUp = Up(world, object::PausePanel);
  s.playFrozen = world.time().timeScale == 0.0f;
  for (std::string_view panel : kFreezingPanels) s.playFrozen = s.playFrozen || Up(world, panel);
  s.pauseButtonReady = ReachablePause(world) != nullptr;
  return s;
}

bool FocusPause::OnFocusLost(World& world, std::string_view sceneName) {
  InputSystem* input = world.GetSystem<InputSystem>();
  if (!input || !ShouldPause(Read(world, sceneName))) return false;
  // Down and up together still read as one press, on the next frame.
  input->KeyDown(Key::Escape);
  input->KeyUp(Key::Escape);
  return true;
}

}  // namespace furrow
