#include "level/gameplay_manager.h"

#include <string>

#include "ads/ads_manager.h"
#include "ads/analytics_manager.h"
#include "level/drone_level_vehicle.h"
#include "level/guide_arrow.h"
#include "level/guide_arrow_holder.h"
#include "level/level_script.h"
#include "level/level_steps.h"
#include "level/on_farming_complete.h"
#include "vocabulary/save_keys.h"
#include "menus/loading_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/animator.h"
#include "platform/services/debug_log.h"
#include "platform/store/saved_count.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_control_settings.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

// These levels bring their own vehicle, an SUV, so no tractor is created.
bool BringsOwnVehicle(int32_t level) { return level == 5 || level == 14 || level == 23; }

constexpr int32_t kPetrolPrice = 100;

}  // namespace

void GameplayManager::Awake() {
  instance = this;
  const int32_t level = world().store().GetInt(keys::SELECTEDLEVEL);
  // Counted as the player counts, from 1; the store keeps the index.
  Debug::Log(world(), "Level " + std::to_string(static_cast<int64_t>(level) + 1));
  if (BringsOwnVehicle(level)) return;
  CreateTractor();
}

void GameplayManager::CreateTractor() {
  if (Tractors.empty()) {
    Debug::Log(world(), "GameplayManager has no tractor templates; no tractor created");
    return;
  }
  int32_t index = world().store().GetInt(keys::SELECTEDTRACTOR);
  if (index < 0 || index >= static_cast<int32_t>(Tractors.size())) {
    Debug::Log(world(), "SELECTEDTRACTOR " + std::to_string(index) + " is outside the " + std::to_string(Tractors.size()) +
               " tractors; playing tractor 0");
    index = 0;
  }
  Vec3 position;
  Quat rotation;
  if (GameObject* point = tractorInstantiatePoint.Get()) {
    position = point->transform.position();
    rotation = point->transform.rotation();
  }
  CurrentTractor = Tractors[static_cast<size_t>(index)].Instantiate(world(), position, rotation);
}

void GameplayManager::Start() {
  Store& store = world().store();
  store.SetInt(keys::RateUsPanel, 1);
  const std::string balance = std::to_string(store.GetInt(keys::Earning)) + " xp";
  for (const Ref<Text>* t : {&playerCashText, &VehicleCashText, &DroneCashText})
    if (Text* text = t->Get()) text->text = balance;
  AudioListener::SetPause(world(), store.GetInt(keys::GameSound) != 0);
  // For the maintainers' numbers: which levels are started and how often they are finished.
  AnalyticsManager::LevelStarted(store.GetInt(keys::SELECTEDLEVEL));
}

void GameplayManager::LevelComplete() {
  Store& store = world().store();
  // A hand-edited negative index counts as 0, so finishing the first level still opens the next.
  const int32_t unlocked = SavedCount::Read(store, keys::TOTALUNLOCKEDLEVELS);
  const int32_t level = store.GetInt(keys::SELECTEDLEVEL);
  if (level == unlocked) store.SetInt(keys::TOTALUNLOCKEDLEVELS, SavedCount::Add(unlocked, 1));
  if (level >= 0) store.SetInt(keys::LevelDoneKey(level), 1);  // level selection marks it finished
  if (Text* title = LevelCompleteTitle.Get())
    title->text = "Level " + std::to_string(static_cast<int64_t>(level) + 1) + " complete!";
  SavedCount::AddTo(store, keys::Earning, kLevelReward);
  AnalyticsManager::LevelCompleted(store.GetInt(keys::SELECTEDLEVEL));
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowVideoAd();
  level::Show(LevelCompletePanel);
}

void GameplayManager::InstructionsNextBtn() {
  LevelScript* script = LevelScript::instance.Get();
  if (!script) return;
  // One list per press; when two are open the earlier phase goes first.
  if (BoolAfterTractorStartInstruction) script->AfterTractorStartNextInstruction();
  else if (BoolAfterMachineConnectedInstruction) script->AfterMachineConnectedtNextInstruction();
  else if (BoolFieldIntroInstruction) script->StartFieldIntroInstruction();
  else if (BoolFarmingCompleteInstruction) script->StartFarmingCompleteInstruction();
  else if (BoolAfterMachineDisconnectedInstruction) script->StartAfterMachineDisconnectedtInstruction();
  else if (script->openingListRunning()) script->StartNextInstruction();
  // No list is open: the panel is left over, and starting the opening list again would take the
  // driving interface away from a seated driver. It only closes.
  else level::Hide(MissionStartInstructions);
}

void GameplayManager::AfterTractorStartInstructionsBegin() {
  // Another list has the panel (the vehicle got somewhere first): these texts would only step it.
  if (LevelScript::AnyListOpen(*this)) {
    Debug::Log(world(), "After-engine-start instructions skipped: another instruction list is open");
    return;
  }
  BoolAfterTractorStartInstruction = true;
  if (LevelScript* script = LevelScript::instance.Get()) script->AfterTractorStartNextInstruction();
  level::Show(MissionStartInstructions);
}

void GameplayManager::CropingComplete() {
  LevelScript* script = LevelScript::instance.Get();
  if (script) {
    script->CloseOpenLists();
    level::Show(script->DirectionsTowardsGarage);
    level::Hide(script->DirectionsTowardsField);
  }
  if (OnFarmingComplete* done = OnFarmingComplete::instance.Get()) done->FarmingCompleteFunction();
  if (script) script->StartFarmingCompleteInstruction();
  level::Hide(Vehicle_PlayingButtons);
  level::Show(MissionStartInstructions);
  BoolFarmingCompleteInstruction = true;
  level::FreezeVehicle();
  if (script) {
    level::Show(script->DisConnectorTrigger);
    if (GuideArrow* arrow = GuideArrow::live.Get()) arrow->target = script->DisConnectorTrigger;
  }
}

void GameplayManager::SprayingComplete() {
  LevelScript* script = LevelScript::instance.Get();
  GuideArrow* arrow = GuideArrow::live.Get();
  if (script) {
    script->CloseOpenLists();
    level::Show(script->DirectionsTowardsGarage);
    level::Hide(script->DirectionsTowardsField);
    level::Show(script->TractorParkingTrigger);
  }
  if (GuideArrowHolder* navigation = GuideArrowHolder::live.Get()) level::Show(navigation->Arrow);
  if (script && arrow) arrow->target = script->TractorParkingTrigger;
  if (DroneLevelVehicle* suv = DroneLevelVehicle::live.Get()) level::Hide(suv->DroneAreaColliders);
  if (OnFarmingComplete* done = OnFarmingComplete::instance.Get()) done->FarmingCompleteFunction();
  if (script) script->StartFarmingCompleteInstruction();
  level::Hide(Vehicle_PlayingButtons);
  level::Show(MissionStartInstructions);
  BoolFarmingCompleteInstruction = true;
  level::ReleaseVehicle();
  // Once more at the end, after the other behaviours have had their say.
  if (script && (arrow = GuideArrow::live.Get())) arrow->target = script->TractorParkingTrigger;
}

bool GameplayManager::CanPause() const {
  // The level is over, or a scene is loading: stopping the clock would only stop the loading wait.
  if (const GameObject* done = LevelCompletePanel.Get(); done && done->activeInHierarchy()) return false;
  if (const LoadingManager* loader = LoadingManager::instance.Get()) {
    const GameObject* panel = loader->LoadingPanel.Get();
    if (loader->loading || (panel && panel->activeInHierarchy())) return false;
  }
  return true;
}

void GameplayManager::Pause() {
  if (!CanPause()) return;
  world().time().timeScale = 0.0f;
  AudioListener::SetPause(world(), true);
  level::Show(PausePanel);
}

void GameplayManager::Resume() {
  world().time().timeScale = 1.0f;
  if (world().store().GetInt(keys::GameSound) == 0) AudioListener::SetPause(world(), false);
  level::Hide(PausePanel);
}

void GameplayManager::Restart() {
  if (LoadingManager* loader = LoadingManager::instance.Get()) loader->LoadScene(scene::Gameplay);
}

void GameplayManager::Home() {
  if (LoadingManager* loader = LoadingManager::instance.Get()) loader->LoadScene(scene::MainMenu);
}

void GameplayManager::Next() {
  if (LoadingManager* loader = LoadingManager::instance.Get()) loader->LoadScene(scene::LevelSelection);
}

void GameplayManager::StartCropingBtn() { isCroping = !isCroping; }

void GameplayManager::BuyPetrol() {
  const int32_t balance = world().store().GetInt(keys::Earning);
  level::Hide(PetrolFillingButtons);
  if (balance >= kPetrolPrice) {
    level::Show(PetrolfillingAnim);
    WirePetrolAnimationEnd();
  } else {
    level::Show(PetrolpumpNotEnoughCash);
  }
}

// The refuelling animation hands control back when it ends: through the end event of its clip,
// or, for a clip that loops (or no animator at all), after one run of it.
void GameplayManager::WirePetrolAnimationEnd() {
  GameObject* anim = PetrolfillingAnim.Get();
  Animator* animator = anim ? anim->GetComponentInChildren<Animator>(true) : nullptr;
  AnimationClip* clip = animator ? animator->FindClip(animator->currentClip()) : nullptr;
  if (clip && !clip->loop) {
    if (petrolEndWired_) return;
    petrolEndWired_ = true;
    Ref<GameplayManager> self(this);
    clip->onEnd = [previous = std::move(clip->onEnd), self] {
      if (previous) previous();
      if (self) self->PetrolFillingComplete();
    };
    return;
  }
  StartRoutine(FinishRefuellingAfter(clip ? clip->length() : 0.0f));
}

Routine GameplayManager::FinishRefuellingAfter(float seconds) {
  co_await Wait(seconds);
  PetrolFillingComplete();
}

void GameplayManager::PetrolFillingComplete() {
  level::Hide(PetrolfullingPanel);
  level::ReleaseVehicle();
  level::Show(Vehicle_PlayingButtons);
}

void GameplayManager::PetrolPumpCancel() {
  level::Hide(PetrolfullingPanel);
  // The pump froze the vehicle and took the driving controls; cancelling gives them back.
  level::ReleaseVehicle();
  level::Show(Vehicle_PlayingButtons);
}

void GameplayManager::PetrolPump_WatchAd() {}

void GameplayManager::ButtonControls() {
  level::Hide(ButtonCtrl);
  level::Show(SteeringCtrl);
  VehicleControlSettings::Of(world()).mode = VehicleControlSettings::Mode::Buttons;
}

void GameplayManager::SteeringControls() {
  level::Show(ButtonCtrl);
  level::Hide(SteeringCtrl);
  VehicleControlSettings::Of(world()).mode = VehicleControlSettings::Mode::SteeringWheel;
}

}  // namespace furrow
