#pragma once
// The scene "MainMenu": balance, privacy notice, rating request, the main, about, settings and
// rate-us panels, sound and quality buttons, links, and a tractor on show in front of the barn.

namespace furrow {

class World;

/// Builds the main menu into the scene being built.
void BuildMainMenuScene(World& world);

}  // namespace furrow
