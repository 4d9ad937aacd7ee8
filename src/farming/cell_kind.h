#pragma once
// Which field-cell behaviour a field is made of. Level files name it by the behaviour's class
// name; the name is turned into a CellKind once, when the file is read, and everything after
// that compares the enum.

#include <optional>
#include <string_view>

namespace furrow {

enum class CellKind { Tile, Plowing, Seeding, Watering, Spraying, Harvesting };

inline constexpr CellKind kCellKinds[] = {CellKind::Tile,     CellKind::Plowing,  CellKind::Seeding,
                                          CellKind::Watering, CellKind::Spraying, CellKind::Harvesting};

/// The class name a level file uses for `kind` ("Tile_Trigger", ...).
constexpr const char* CellKindName(CellKind kind) {
  switch (kind) {
    case CellKind::Tile: return "Tile_Trigger";
    case CellKind::Plowing: return "Plowing_Trigger";
    case CellKind::Seeding: return "Seeding_BushScript";
    case CellKind::Watering: return "Watering_BushScript";
    case CellKind::Spraying: return "Spraying_BushScript";
    case CellKind::Harvesting: return "Harvesting_BushScript";
  }
  return "";
}

/// The kind a level file's class name stands for; nothing for a name that is not a cell.
constexpr std::optional<CellKind> CellKindNamed(std::string_view name) {
  for (CellKind k : kCellKinds)
    if (name == CellKindName(k)) return k;
  return std::nullopt;
}

}  // namespace furrow
