/*
 * Pins the exact text of the keys under which progress is saved, since a stored value is found
 * again only under the same text. Indexed keys are compared with literal strings and must refuse
 * negative indices, and the last test looks for collisions between the fixed names and the indexed
 * ones.
 */
#include "vocabulary/save_keys.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <string>

namespace furrow {
namespace {

TEST(CarKey, IsCarAndThePlainDecimalIndex) {
    struct Case {
        int index;
        const char* key;
    };
    const Case cases[] = {{0, "Car0"}, {1, "Car1"}, {9, "Car9"}, {10, "Car10"}, {12, "Car12"}, {100, "Car100"},
                          {INT_MAX, "Car2147483647"}};
    for (const Case& c : cases) EXPECT_EQ(keys::CarKey(c.index), c.key) << c.index;
}

TEST(CarKey, RejectsNegativeIndex) {
    for (int index : {-1, -12, INT_MIN}) EXPECT_THROW(keys::CarKey(index), std::invalid_argument) << index;
}

TEST(LevelDoneKey, IsLevelDoneAndTheZeroBasedIndex) {
    EXPECT_EQ(keys::LevelDoneKey(0), "LevelDone0");
    EXPECT_EQ(keys::LevelDoneKey(24), "LevelDone24");
    for (int index : {-1, INT_MIN}) EXPECT_THROW(keys::LevelDoneKey(index), std::invalid_argument) << index;
}

TEST(SaveKeys, AreAllDistinct) {
    const std::set<std::string> fixed = {keys::Earning,         keys::AddCash,     keys::TOTALUNLOCKEDLEVELS,
                                         keys::SELECTEDLEVEL,   keys::SELECTEDTRACTOR, keys::GameSound,
                                         keys::Graphics,        keys::VehicleControls, keys::RateUsPanel,
                                         keys::RateUsDone,      keys::PrivacyPanel, keys::SelectedFarmer};
    // A set drops duplicates, so two constants with the same text would leave fewer than 12
    // entries. A new key needs both the list and this count extended.
    EXPECT_EQ(fixed.size(), 12u);
    for (int index = 0; index < 100; ++index) {
        EXPECT_EQ(fixed.count(keys::CarKey(index)), 0u);
        EXPECT_EQ(fixed.count(keys::LevelDoneKey(index)), 0u);
    }
}

}  // namespace
}  // namespace furrow
