#pragma once
// Small scenes of the engine's own, for the scenario tests of the program (--test-scenes):
// "TestRoom" (a panel with buttons that toggle a label, step a slider, hold a marker, quit and
// open the hall; a kinematic box driven with the w key towards a trigger zone) and "TestHall"
// (reached by an async load; its button loads the room back), plus a survivor "Keeper".

namespace furrow {

class SceneManager;

void RegisterTestScenes(SceneManager& scenes);

}  // namespace furrow
