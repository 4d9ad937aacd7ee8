#pragma once
// Tuning of the offline ad services: where the house ads come from and how long things take.

#include <filesystem>

namespace furrow {

struct AdvertServiceConfig {
  /// The house ads file (data/house_ads.json).
  std::filesystem::path houseAdsFile;
  /// Real seconds a load takes on the worker thread (0 in tests).
  double loadDelaySeconds = 1.5;
  /// Unscaled seconds a video must be shown before closing it counts as watched to the end.
  double videoSeconds = 5.0;
  /// Count the load delay in the world's unscaled game time, on the main thread, instead of real
  /// seconds on the worker thread: runs that must repeat.
  bool delaysInGameTime = false;
};

}  // namespace furrow
