#pragma once
// What a service shares with the ad objects it creates: the worker, the house ads and the
// config. Shared ownership, so an ad object kept past its service stays safe (it just never
// hears back).

#include <memory>

#include "platform/services/advert_service_config.h"
#include "platform/services/advert_worker.h"
#include "platform/services/diagnostics.h"
#include "platform/services/house_ad_catalog.h"

namespace furrow {

class World;

struct AdvertContext {
  /// Builds the worker and reads the house ads; a bad house ads file is reported to
  /// `diagnostics` with the file and field, and every load then fails (nothing is shown,
  /// nothing crashes).
  explicit AdvertContext(AdvertServiceConfig config, Diagnostics& diagnostics = Diagnostics::Stderr());

  AdvertServiceConfig config;
  std::shared_ptr<AdvertWorker> worker;
  /// Where the ads show: the world of the service that made the context (set when it is added).
  World* world = nullptr;
  /// Null when the house ads file could not be read.
  std::shared_ptr<const HouseAdCatalog> catalog;
  /// Next house ad to pick (main thread only), so consecutive ads differ.
  size_t nextAd = 0;

  /// Index of the house ad for the next load (main thread).
  size_t TakeAdIndex() { return nextAd++; }
};

}  // namespace furrow
