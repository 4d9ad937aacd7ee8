#pragma once
// The 3D stage behind the menus: a camera with the listener, a sun, the ground, a barn and a few
// trees; and the display model of a tractor, shared by the main menu's show tractor and the
// garage's stand.

#include <vector>

#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "scenes/tractor_catalog.h"

namespace furrow {

class GameObject;
class World;

/// A camera "MenuCamera" at `eye` looking at `target`, "Sun", "Ground" and some scenery. Returns
/// the camera, for the scene to give it the way it moves.
GameObject* BuildMenuBackdrop(World& world, const Vec3& eye, const Vec3& target);
/// Fills `root` with the look of `tractor`: a "tractor_<look>" mesh in the tractor's colour.
void BuildTractorModel(GameObject& root, const TractorData& tractor);
/// The display template of `tractor` (named after it).
Prefab TractorDisplayPrefab(const TractorData& tractor);

}  // namespace furrow
