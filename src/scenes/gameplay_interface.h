#pragma once
// The level interface of the scene "Gameplay", built with the scenes' UI builder, one function
// per panel: the HUD (farmer and drone controls, pause button, field progress bar, mini map), the
// driving canvas with its dashboard and driving buttons, and above them the instruction, petrol,
// pause and level-complete panels. Objects carry the names of the manager's fields and buttons
// the names of the manager operations they run; scripts and the automated player find them so.

namespace furrow {

class GameplayManager;
class World;

/// Builds the whole interface into `world`'s scene being built and hands its parts to `manager`
/// (the driving input and the vehicle reset go on the manager's object).
void BuildGameplayInterface(World& world, GameplayManager& manager);

}  // namespace furrow
