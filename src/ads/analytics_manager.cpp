#include "ads/analytics_manager.h"

#include "platform/core/world.h"
#include "platform/services/analytics_service.h"

namespace furrow {

void AnalyticsManager::Start() { instance = this; }

std::string AnalyticsManager::EventName(std::string_view name, int32_t levelNumber) {
  std::string event(name);
  event += std::to_string(levelNumber);
  return event;
}

void AnalyticsManager::OrvikAnalyticsEvent(const std::string& name, int32_t levelNumber) {
  // The program gives its world the service (beside the save file); a world without one, such
  // as a scratch run's, records nothing rather than writing into the player's folder.
  if (AnalyticsService* service = AnalyticsService::Get(world())) service->SendCustomEvent(EventName(name, levelNumber));
}

void AnalyticsManager::LevelStarted(int32_t level) {
  if (AnalyticsManager* m = instance.Get()) m->OrvikAnalyticsEvent("LevelStart", level);
}

void AnalyticsManager::LevelCompleted(int32_t level) {
  if (AnalyticsManager* m = instance.Get()) m->OrvikAnalyticsEvent("LevelComplete", level);
}

}  // namespace furrow
