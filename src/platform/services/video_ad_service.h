#pragma once
// The video-ad service with named placements, offline. Initialize makes every placement ready
// after the load delay (worker thread, reported on the main thread); showing a placement puts a
// house video on screen for its length in unscaled time, and after it closes that placement
// reloads (not ready again until the delay has passed).

#include <memory>
#include <string>
#include <unordered_set>

#include "platform/core/ref.h"
#include "platform/core/world_system.h"
#include "platform/services/advert_context.h"
#include "platform/services/advert_event.h"
#include "platform/services/advert_service_config.h"

namespace furrow {

class HouseAdView;
class World;

class VideoAdService : public WorldSystem {
 public:
  /// How a shown video ended.
  enum class Result { Completed, Skipped };
  /// Name of the default placement.
  static constexpr const char* kDefaultPlacement = "video";

  /// A bad house ads file is reported to `diagnostics` (which must outlive the service).
  explicit VideoAdService(AdvertServiceConfig config, Diagnostics& diagnostics = Diagnostics::Stderr());

  /// Drops the loads still under way: nothing is delivered once the service has gone.
  ~VideoAdService() override;

  /// The service of `world`, or nullptr.
  static VideoAdService* Get(World& world);

  /// (Re)starts the service: nothing is ready until the delay has passed.
  void Initialize(const std::string& gameId, bool testMode);
  /// The default placement is ready to show.
  bool IsReady() const { return IsReady(kDefaultPlacement); }
  /// The named placement is ready to show.
  bool IsReady(const std::string& placement) const;
  /// Shows the default placement; nothing when it is not ready.
  void Show() { Show(kDefaultPlacement); }
  /// Shows the named placement; nothing when it is not ready.
  void Show(const std::string& placement);

  /// Raised when a shown video closes, with its placement and how it ended. Optional.
  AdvertEvent<const std::string&, Result> OnFinish;

  bool initialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  int initializeCount() const { return initializeCount_; }
  /// Placements shown so far, in order (tests).
  int showCount() const { return showCount_; }
  const std::string& lastShownPlacement() const { return lastShown_; }
  bool isShowing() const;
  HouseAdView* view() const;
  AdvertWorker& worker() { return *context_->worker; }

  /// Delivers the reports that have arrived.
  void BeginFrame(World& world) override;
  void Added(World& world) override;

 private:
  std::shared_ptr<AdvertContext> context_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
  int initializeCount_ = 0;
  int showCount_ = 0;
  std::string lastShown_;
  /// Bumped on every Initialize, so reports of an earlier start are ignored.
  int generation_ = 0;
  /// Placements shown and not reloaded yet.
  std::unordered_set<std::string> reloading_;
  Ref<HouseAdView> view_;
};

}  // namespace furrow
