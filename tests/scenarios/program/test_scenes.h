#pragma once
// Small scenes of the engine's own, the only scenes of the scenario program (furrow_test_scenes):
// "TestRoom" (a panel with buttons that toggle a label, step a slider, hold a marker, quit and
// open the hall; a kinematic box driven with the w key towards a trigger zone) and "TestHall"
// (reached by an async load; its button loads the room back), plus a survivor "Keeper".

namespace furrow {

class SceneManager;

void RegisterTestScenes(SceneManager& scenes);

}  // namespace furrow
