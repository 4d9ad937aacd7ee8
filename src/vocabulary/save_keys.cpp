/*
 * Builds the numbered save keys from a fixed prefix and a decimal index, and refuses a negative
 * index before a key is made.
 */
#include "vocabulary/save_keys.h"

#include <stdexcept>

namespace furrow::keys {

std::string CarKey(int index) {
    if (index < 0) throw std::invalid_argument("CarKey: tractor index " + std::to_string(index) + " is negative");
    return "Car" + std::to_string(index);
}

std::string LevelDoneKey(int index) {
    if (index < 0) throw std::invalid_argument("LevelDoneKey: level index " + std::to_string(index) + " is negative");
    return "LevelDone" + std::to_string(index);
}

}  // namespace furrow::keys
