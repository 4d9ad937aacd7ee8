// Saved values the game's screens never write are each named, with the range and what the game
// does with them; values in range, and keys never written, are not.

#include "app/saved_value_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/memory_store.h"

namespace furrow {
namespace {

TEST(SavedValueCheck, NamesEachValueOutsideItsRange) {
  const struct {
    const char* key;
    int32_t value;
    std::string line;  // empty: in range
  } cases[] = {
      {"Earning", 0, ""},
      {"Earning", 2147483647, ""},
      {"Earning", -100, "\"Earning\" is -100, below 0: the next reward counts from 0"},
      {"TOTALUNLOCKEDLEVELS", 99, ""},  // past the last level is what finishing it leaves
      {"TOTALUNLOCKEDLEVELS", -5, "\"TOTALUNLOCKEDLEVELS\" is -5, below 0: only the first level is open"},
      {"SELECTEDLEVEL", 24, ""},
      {"SELECTEDLEVEL", 25, "\"SELECTEDLEVEL\" is 25, outside 0 to 24: the first level is played"},
      {"SELECTEDLEVEL", -1, "\"SELECTEDLEVEL\" is -1, outside 0 to 24: the first level is played"},
      {"SELECTEDTRACTOR", 5, ""},
      {"SELECTEDTRACTOR", 6, "\"SELECTEDTRACTOR\" is 6, outside 0 to 5: the first tractor is played"},
      {"Graphics", 3, ""},
      {"Graphics", 4, "\"Graphics\" is 4, outside 0 to 3: the settings mark no quality until one is chosen"},
      {"VehicleControls", 2, ""},
      {"VehicleControls", -2147483648,
       "\"VehicleControls\" is -2147483648, outside 0 to 2: the arrow buttons steer and the settings mark none "
       "until one is chosen"},
      {"SelectedFarmer", 9, ""},  // not a choice of any screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
    MemoryStore store;
    store.SetInt(c.key, c.value);
    const std::vector<std::string> lines = SavedValueCheck::Problems(store, 25, 6);
    if (c.line.empty()) {
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines.front(), c.line);
    }
  }
  MemoryStore fresh;
  EXPECT_TRUE(SavedValueCheck::Problems(fresh, 25, 6).empty());
}

}  // namespace
}  // namespace furrow
