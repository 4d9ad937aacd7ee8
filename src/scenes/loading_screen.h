#pragma once
// The scene loader every scene after the splash carries: an always-active "LoadingManager"
// (its routines must keep running while the panel is shown) and, on a canvas above the
// scene's UI, the hidden "LoadingPanel" with its hidden bar "sliderBar", the dots of
// "LoadingImage" and a native-ad panel that fills while the panel is up.

namespace furrow {

class LoadingManager;
class World;

/// Canvas order of the loading panel: above every menu canvas, below full-screen ads.
inline constexpr int kLoadingCanvasOrder = 1000;

/// Builds the loader and its panel in `world`'s scene being built.
LoadingManager* BuildLoadingScreen(World& world);

}  // namespace furrow
