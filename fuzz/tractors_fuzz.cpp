// tractors.json: refused with its name, or every tractor within the catalogue's limits.
#include <cmath>
#include <exception>
#include <stdexcept>

#include "fuzz_file.h"
#include "scenes/tractor_catalog.h"

using namespace furrow;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = fuzz::WriteInput(data, size);
  try {
    const std::vector<TractorData> tractors = TractorCatalog::Load(file);
    // An empty list is a finding too: the loader must refuse it rather than return it.
    fuzz::Require(!tractors.empty() && tractors.size() <= TractorCatalog::kMaxTractors, "a catalogue of the wrong size", file);
    for (const TractorData& t : tractors) {
      fuzz::Require(t.price >= 0 && t.price <= TractorCatalog::kMaxPrice, "a price outside the limit", t.name);
      // Mass has a floor of its own, kMinMass, where price may go down to 0.
      fuzz::Require(t.mass >= TractorCatalog::kMinMass && t.mass <= TractorCatalog::kMaxMass, "a mass outside the limit", t.name);
      // A NaN compares false with both ends, so it fails this check without a separate isfinite; 0
      // and 1 themselves pass.
      for (float c : {t.colour.r, t.colour.g, t.colour.b})
        fuzz::Require(c >= 0 && c <= 1, "a colour outside 0..1", t.name);
    }
  } catch (const std::runtime_error& e) {
    fuzz::RequireNamed(e.what(), file);
  } catch (const std::exception& e) {
    fuzz::Require(false, "a tractor refusal of the wrong kind", e.what());
  }
  return 0;
}
