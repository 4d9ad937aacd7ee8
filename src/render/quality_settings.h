#pragma once
// What each of the game's six quality levels (0 "Very Low" .. 5 "Ultra") changes in drawing,
// in one table: the sun's shadow map, multisampling, how far the camera sees and the share of
// the window's pixels the 3D scene is drawn at (scaled up to the window afterwards).

namespace furrow {

class QualitySettings {
 public:
  /// Number of levels; a level outside 0..kLevels-1 is clamped.
  static constexpr int kLevels = 6;

  /// Side of the square sun shadow map in texels; 0 draws no shadows.
  int shadowMapSize = 2048;
  /// Samples per pixel of the 3D scene; 0 is no multisampling.
  int msaaSamples = 4;
  /// Far clip and the end of the distance fog, metres.
  float drawDistance = 500.0f;
  /// Width and height of the 3D scene as a share of the window's (1 = full resolution).
  float resolutionScale = 1.0f;

  /// The settings of `level` (clamped to 0..kLevels-1).
  static QualitySettings ForLevel(int level);
  /// Where the fog starts, metres: the same share of the draw distance at every level.
  float fogStart() const { return drawDistance * 0.3f; }
  /// Pixels the scene is drawn at for a window side of `side` pixels (at least 1).
  int ScaledSide(int side) const;
};

}  // namespace furrow
