#include "platform/services/advert_context.h"

#include <iostream>

#include "platform/services/settings_file_error.h"

namespace furrow {

AdvertContext::AdvertContext(AdvertServiceConfig c)
    : config(std::move(c)), worker(std::make_shared<AdvertWorker>(config.loadDelaySeconds)) {
  try {
    catalog = HouseAdCatalog::Load(config.houseAdsFile);
  } catch (const SettingsFileError& e) {
    std::cerr << "ads: " << e.what() << "; no advertisement will load\n";
  }
}

}  // namespace furrow
