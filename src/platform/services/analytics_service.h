#pragma once
// The analytics service, offline: every custom event is appended as one JSON line to a local
// file (`$XDG_DATA_HOME/furrow/analytics.jsonl` by default). A file that cannot be written is
// reported once to the diagnostics (stderr unless given others) and the game plays on.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/world_system.h"
#include "platform/services/diagnostics.h"

namespace furrow {

class World;

class AnalyticsService : public WorldSystem {
 public:
  /// Appends to `file`; its folder is created when missing. `diagnostics` must outlive it.
  explicit AnalyticsService(std::filesystem::path file, Diagnostics& diagnostics = Diagnostics::Stderr());

  /// The service of `world`, or nullptr.
  static AnalyticsService* Get(World& world);
  /// `$XDG_DATA_HOME/furrow/analytics.jsonl`, else `$HOME/.local/share/furrow/analytics.jsonl`;
  /// empty when neither variable gives an absolute folder.
  static std::filesystem::path DefaultPath();

  /// Sends one custom event with only a name: `{"event":"Level3","time":<unix seconds>}`.
  /// Returns false when the line could not be written.
  bool SendCustomEvent(std::string_view name);

  const std::filesystem::path& file() const { return file_; }
  /// Events written so far.
  int sent() const { return sent_; }

 private:
  std::filesystem::path file_;
  Diagnostics& diagnostics_;
  int sent_ = 0;
  bool warned_ = false;
};

}  // namespace furrow
