// house_ads.json: refused with its name, or a catalogue within its limits.
#include <cmath>
#include <exception>

#include "fuzz_file.h"
#include "platform/services/house_ad_catalog.h"
#include "platform/services/settings_file_error.h"

using namespace furrow;

// Require aborts the process, and that abort is what the fuzzer records as a finding; returning 0
// means the input was handled properly, whether the file loaded or was refused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = fuzz::WriteInput(data, size);
  try {
    const auto catalog = HouseAdCatalog::Load(file);
    fuzz::Require(catalog->size() >= 1 && catalog->size() <= HouseAdCatalog::kMaxAds, "a catalogue of the wrong size", file);
    fuzz::Require(std::isfinite(catalog->rewardAmount()) && catalog->rewardAmount() >= 0 &&
                      catalog->rewardAmount() <= HouseAdCatalog::kMaxRewardAmount,
                  "a reward outside the limit", file);
  } catch (const SettingsFileError& e) {
    fuzz::RequireNamed(e.what(), file);
  } catch (const std::exception& e) {
    // A standard exception of another kind, such as std::bad_alloc, has got past the loader's own
    // error type and counts as a finding.
    fuzz::Require(false, "a house-ad refusal of the wrong kind", e.what());
  }
  return 0;
}
