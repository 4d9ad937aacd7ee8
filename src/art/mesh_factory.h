#pragma once
// The game's procedural low-poly models, made on demand from an id. Every model stands on y = 0
// at its origin and faces +z (forward), sized in metres as the scenes place them:
//   tractor_compact, tractor_classic, tractor_heavy, tractor_modern (a body per tractor look),
//   machine_plaining, machine_ploughing, machine_seeding, machine_watering, machine_spraying,
//   machine_harvesting (hitched at their front, z > 0), farmer, farmer_seated (on a seat, 1.32 m
//   to the hat, feet on the floor at the origin), suv, drone, trailer, cow,
//   milk_can, wheat_sack, field cells 1 m square (cell_earth, cell_ploughed, seedling, plant,
//   wheat, stubble; each also as a few-triangle <id>_low for the low quality levels,
//   plant_far, wheat_far with less still for far away or from above, and wheat_mid,
//   stubble_mid without the smallest ends of their rows, for a dozen metres off), petrol_pump,
//   parking_marker, direction_arrow (points along +z), barn, tree,
//   fence (a 4 m section along x), road_tile (4 m square), ground (400 m square), and the plain
//   shapes box, cylinder and cone (unit size) and particle (a unit quad).

#include <optional>
#include <span>
#include <string_view>

#include "art/mesh_data.h"
#include "platform/core/math.h"

namespace furrow {

class MeshFactory {
 public:
  /// Fills `out` with the model `id`. False (and `out` left empty) when the id is unknown.
  static bool Build(std::string_view id, MeshData& out);
  /// Every id Build knows, in a fixed order.
  static std::span<const std::string_view> KnownIds();

  /// Where the driver sits in a tractor body: the seated farmer's origin in the tractor's frame
  /// and the scale that keeps him under the cab's roof.
  struct Seat {
    Vec3 position;
    float scale;
  };
  /// The seat of tractor body `tractorId`; none for an id that is not a tractor body.
  static std::optional<Seat> DriverSeat(std::string_view tractorId);
};

}  // namespace furrow
