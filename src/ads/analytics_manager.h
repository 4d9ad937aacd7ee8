#pragma once
// The game's single entry point to the analytics service: named custom events with a level
// number joined to them. Any behaviour reaches it through `instance`.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class AnalyticsManager : public Behaviour {
 public:
  /// The live manager, set when it starts.
  static inline Ref<AnalyticsManager> instance;

  /// Sends one event named `name` immediately followed by `levelNumber` in decimal ("Level3",
  /// "Level-2"; an empty name gives the bare number) to the world's analytics service; nothing
  /// when the world has none. The service's answer is not looked at.
  void OrvikAnalyticsEvent(const std::string& name, int32_t levelNumber);

  /// The event name OrvikAnalyticsEvent sends.
  static std::string EventName(std::string_view name, int32_t levelNumber);

  /// A level started / was completed: "LevelStart" or "LevelComplete" with the zero-based level
  /// index. Nothing when no manager is live.
  static void LevelStarted(int32_t level);
  static void LevelCompleted(int32_t level);

  void Start() override;
};

}  // namespace furrow
