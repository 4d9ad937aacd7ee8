// The furrow program on the game's own scenes.

#include "app/program.h"

int main(int argc, char** argv) { return furrow::RunProgram(argc, argv, furrow::ProgramScenes::Game()); }
