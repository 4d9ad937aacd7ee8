/*
 * Pairs the game's scene registration with a false test-scenes mark.
 */
#include "app/program_scenes.h"

#include "scenes/game_scenes.h"

namespace furrow {

ProgramScenes ProgramScenes::Game() { return {RegisterGameScenes, false}; }

}  // namespace furrow
