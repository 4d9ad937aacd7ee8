/*
 * Builds the shared worker and reads the house ads, leaving the catalog null when that fails with
 * a SettingsFileError.
 */
#include "platform/services/advert_context.h"

#include <string>

#include "platform/services/settings_file_error.h"

namespace furrow {

// config is declared before worker and so is built first; the worker's arguments read it because c
// has been moved from.
AdvertContext::AdvertContext(AdvertServiceConfig c, Diagnostics& diagnostics)
    : config(std::move(c)), worker(std::make_shared<AdvertWorker>(config.loadDelaySeconds, config.delaysInGameTime ? AdvertWorker::Clock::Frames
                                                                                                 : AdvertWorker::Clock::Real)) {
  try {
    catalog = HouseAdCatalog::Load(config.houseAdsFile);
  } catch (const SettingsFileError& e) {
    diagnostics.Report(std::string("ads: ") + e.what() + "; no advertisement will load");
  }
}

}  // namespace furrow
