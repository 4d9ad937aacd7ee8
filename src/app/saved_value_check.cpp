/*
 * Reads a fixed set of saved values and describes each one outside its range in a line of text,
 * without writing to the store. An empty result means that none was out of range.
 */
#include "app/saved_value_check.h"

#include <cstdint>

#include "platform/store/store.h"
#include "vocabulary/save_keys.h"

namespace furrow {

std::vector<std::string> SavedValueCheck::Problems(Store& store, size_t levels, size_t tractors) {
  std::vector<std::string> lines;
  // A value below `low` or above `high` (when there is one) is named with what the game does with it.
  const auto check = [&](const char* key, int64_t low, int64_t high, const char* outcome) {
    const int64_t value = store.GetInt(key);
    if (value >= low && value <= high) return;
    // An upper bound of INT32_MAX stands for no upper bound, since no 32-bit value exceeds it.
    const std::string range = high == INT32_MAX ? "below " + std::to_string(low)
                                                : "outside " + std::to_string(low) + " to " + std::to_string(high);
    lines.push_back("\"" + std::string(key) + "\" is " + std::to_string(value) + ", " + range + ": " + outcome);
  };
  check(keys::Earning, 0, INT32_MAX, "the next reward counts from 0");
  check(keys::TOTALUNLOCKEDLEVELS, 0, INT32_MAX, "only the first level is open");
  // The choice is an index: with 5 levels, 0 to 4 pass and 5 is named. An empty list has no valid
  // index, so the check is skipped.
  if (levels > 0) check(keys::SELECTEDLEVEL, 0, static_cast<int64_t>(levels) - 1, "the first level is played");
  if (tractors > 0)
    check(keys::SELECTEDTRACTOR, 0, static_cast<int64_t>(tractors) - 1, "the first tractor is played");
  check(keys::Graphics, 0, 3, "the settings mark no quality until one is chosen");
  check(keys::VehicleControls, 0, 2, "the arrow buttons steer and the settings mark none until one is chosen");
  return lines;
}

}  // namespace furrow
