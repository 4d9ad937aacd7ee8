#pragma once
// The scene "Splash": the launch picture, then the main menu behind a filling bar.

#include "vocabulary/names.h"

namespace furrow {

class World;

/// Name of the first scene of a run.
inline constexpr const char* kSplashSceneName = scene::Splash;

/// Builds the splash into the scene being built ("Splash" with its bar and percentage text);
/// makes the run's surviving objects first if nothing has made them yet.
void BuildSplashScene(World& world);

}  // namespace furrow
