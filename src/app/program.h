#pragma once
// The furrow program's whole run, behind a main(): the product runs it on the game's scenes,
// the scenario program of the tests on the engine's test scenes.

#include "app/program_scenes.h"

namespace furrow {

/// Parses main's arguments and runs the game on `scenes`; returns the exit status.
int RunProgram(int argc, char** argv, const ProgramScenes& scenes);

}  // namespace furrow
