#pragma once
// Saved values that the game's own screens never write (a hand-edited or damaged save): a
// negative balance, a level or tractor choice outside the lists, a quality or steering code
// outside its choices. The game plays on with each as its readers say; nothing is changed here,
// but the launch names each one with the save file, so the player knows why a screen shows no
// choice or another level is played.

#include <cstddef>
#include <string>
#include <vector>

namespace furrow {

class Store;

class SavedValueCheck {
 public:
  /// One line per saved value outside its range: the key, the value, the range and how the game
  /// reads it. `levels` and `tractors` are the lengths of the lists the choices index.
  static std::vector<std::string> Problems(Store& store, size_t levels, size_t tractors);
};

}  // namespace furrow
