#pragma once
// What each of the game's six quality levels (0 "Very Low" .. 5 "Ultra") changes in drawing,
// in one table: the sun's shadow map, multisampling, how far the camera sees, the share of
// the window's pixels the 3D scene is drawn at (scaled up to the window afterwards), and how
// much detail the field's cells keep. A field is thousands of cells, and on a software
// rasteriser their vertices cost most of the frame, so every level draws the far ones with a few
// triangles each, and with their tops alone from further away; the low levels never draw them
// whole, and the upper ones draw them whole only near, then without the faces that show only
// as slivers a few metres off.

#include <limits>
#include <string_view>

namespace furrow {

/// How much of a field cell's mesh is drawn: all of it; its middle stand-in (the same shape
/// without the small faces a few metres off cannot show); its simple stand-in (a few triangles);
/// its top alone.
enum class MeshDetail { Full, Middle, Simple, Distant };

class QualitySettings {
 public:
  /// Number of levels; a level outside 0..kLevels-1 is clamped.
  static constexpr int kLevels = 6;
  /// Distance that stands for "seen from above", as the map sees everything.
  static constexpr float kFromAbove = std::numeric_limits<float>::infinity();

  /// Side of the square sun shadow map in texels; 0 draws no shadows.
  int shadowMapSize = 2048;
  /// Samples per pixel of the 3D scene; 0 is no multisampling.
  int msaaSamples = 4;
  /// Far clip and the end of the distance fog, metres.
  float drawDistance = 500.0f;
  /// Width and height of the 3D scene as a share of the window's (1 = full resolution).
  float resolutionScale = 1.0f;
  /// Field cells never drawn whole: their simple meshes (MeshDetail::Simple) at the nearest.
  bool simpleCells = false;
  /// From this far on (metres in front of the camera) cells keep their tops alone.
  float distantCellsFrom = kFromAbove;
  /// Closer than this (metres in front of the camera) cells are drawn whole, unless simpleCells.
  float fullCellsTo = kFromAbove;
  /// From fullCellsTo to this far, cells draw their middle stand-ins (unless simpleCells).
  float middleCellsTo = kFromAbove;

  /// The settings of `level` (clamped to 0..kLevels-1).
  static QualitySettings ForLevel(int level);
  /// Where the fog starts, metres: the same share of the draw distance at every level.
  float fogStart() const { return drawDistance * 0.3f; }
  /// Pixels the scene is drawn at for a window side of `side` pixels (at least 1).
  int ScaledSide(int side) const;

  /// The detail of a cell `distance` metres in front of the camera (kFromAbove for the map).
  MeshDetail DetailAt(float distance) const {
    if (!simpleCells && distance < fullCellsTo) return MeshDetail::Full;
    if (!simpleCells && distance < middleCellsTo) return MeshDetail::Middle;
    return distance >= distantCellsFrom ? MeshDetail::Distant : MeshDetail::Simple;
  }
  /// The detail of the nearest cells (the shadow map's, which has no distance).
  MeshDetail nearestDetail() const { return DetailAt(0.0f); }
  /// The mesh drawn for `id` at `detail`: a cell's stand-in, or `id` itself for any other mesh
  /// and at Full.
  static std::string_view MeshAt(std::string_view id, MeshDetail detail);
  /// Whether `id` is drawn in place of a cell's mesh at some detail.
  static bool IsStandIn(std::string_view id);
  /// The mesh drawn for `id` `distance` metres in front of the camera at these settings.
  std::string_view MeshFor(std::string_view id, float distance) const { return MeshAt(id, DetailAt(distance)); }
};

}  // namespace furrow
