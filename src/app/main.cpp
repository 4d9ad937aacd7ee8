// The furrow program: parses the options, opens the save store, makes the game and runs it
// headless (demo, script or automated player). A bad argument or an unusable save path stops it
// with status 2 before anything is touched.

#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/autoplay_session.h"
#include "app/command_line.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/script_parser.h"
#include "app/screenshot_runner.h"
#include "app/script_runner.h"
#include "app/window_runner.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/game_settings.h"
#include "platform/services/local_app_services.h"
#include "platform/services/settings_file_error.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/services/data_folder.h"
#include "scenes/game_scenes.h"
#include "scenes/level_file.h"
#include "scenes/menu_texts.h"
#include "scenes/tractor_catalog.h"

namespace {

using namespace furrow;

constexpr int kUsageError = 2;

bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

bool ReadScript(const std::string& path, std::vector<ScriptCommand>& commands) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "furrow: cannot read script " << path << ": " << std::strerror(errno) << "\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptParser::Error error;
  if (!ScriptParser::Parse(text.str(), commands, error)) {
    std::cerr << "furrow: " << path << ":" << error.line << ": " << error.message << "\n";
    return false;
  }
  return true;
}

int RunDemo(GameBootstrap& game, HeadlessRunner& runner, int frames) {
  std::cout << "furrow: headless run of " << frames << " frames from scene \"" << kFirstSceneName << "\"\n";
  std::ostringstream why;
  if (!game.Start(kFirstSceneName, why)) {
    std::cerr << "furrow: " << why.str();
    return 1;
  }
  const int ran = runner.Run(frames);
  std::cout << "furrow: ran " << ran << " frames; the scene is " << game.scenes().activeSceneName()
            << (runner.quitRequested() ? " (the game quit)" : "") << "\n";
  return 0;
}

// The rest of the demo: the automated player plays the first level on a scratch save, so the
// player's own progress is left as it was, and prints each step it takes.
int PlayDemoLevel(const GameBootstrap::Options& options) {
  std::cout << "furrow: now the automated player plays the first level (on a scratch save; your "
               "progress is kept)\n";
  MemoryStore scratch;
  GameBootstrap game(scratch, options);
  HeadlessRunner runner(game.world(), &game.services(), &std::cout);
  return AutoplaySession::PlayLevels("0", game, runner, std::cout, std::cerr);
}

int Run(const CommandLine& cl) {
  std::vector<ScriptCommand> commands;
  if (!cl.scriptPath.empty() && !ReadScript(cl.scriptPath, commands)) return ScriptRunner::kUnparsable;

  bool headless = cl.headless || !cl.scriptPath.empty() || cl.autoplay || !cl.screenshotPath.empty();
#ifdef FURROW_HAS_RENDER
  const bool windowed = !headless && HasDisplay();
#else
  const bool windowed = false;
#endif
  if (!headless && !windowed) {
    // No window to be had: play headless.
    if (!HasDisplay()) std::cerr << "furrow: no display found (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n";
    else std::cerr << "furrow: this build has no window runner; running headless\n";
    headless = true;
  }

  // Every data file is read and checked before anything starts, so a damaged one stops the
  // program with its name and field instead of leaving a scene half-built.
  std::string packageIdentifier;
  try {
    packageIdentifier = GameSettings::Shared(DataFolder::File("settings.json")).packageIdentifier;
    LevelFile::LoadAll(DataFolder::File("levels"));
    TractorCatalog::Load(DataFolder::File("tractors.json"));
    MenuTexts::Load(DataFolder::File("menu_texts.json"));
  } catch (const std::exception& e) {
    std::cerr << "furrow: " << e.what() << "\n";
    return kUsageError;
  }

  std::unique_ptr<SqliteStore> store;
  try {
    store = SqliteStore::Open(cl.savePath.empty() ? SqliteStore::DefaultPath() : std::filesystem::path(cl.savePath),
                              std::cerr);
  } catch (const StoreError& e) {
    std::cerr << "furrow: " << e.what() << "\n";
    return kUsageError;
  }

  GameBootstrap::Options options;
  options.testScenes = cl.testScenes;
  options.openLinks = !headless;
  options.packageIdentifier = packageIdentifier;
  GameBootstrap game(*store, options);

  if (!cl.screenshotPath.empty()) {
    HeadlessRunner runner(game.world(), &game.services());
    const ScreenshotRunner::Options shot{cl.screenshotPath, cl.frames.value_or(ScreenshotRunner::kDefaultFrames), 1280, 720,
                                         kFirstSceneName};
    return ScreenshotRunner::Run(game, runner, cl.scriptPath.empty() ? nullptr : &commands, shot, std::cout, std::cerr);
  }
  if (windowed) return WindowRunner::Run(game, kFirstSceneName, std::cout, std::cerr);

  if (!cl.scriptPath.empty()) {
    HeadlessRunner runner(game.world(), &game.services());
    ScriptRunner script(game, runner, kFirstSceneName, std::cout, std::cerr);
    return script.Run(commands);
  }
  HeadlessRunner runner(game.world(), &game.services(), &std::cout);
  if (cl.autoplay) return AutoplaySession::PlayLevels(cl.level, game, runner, std::cout, std::cerr);
  const int shown = RunDemo(game, runner, cl.frames.value_or(CommandLine::kDefaultDemoFrames));
  if (shown != 0 || cl.frames || cl.testScenes) return shown;
  return PlayDemoLevel(options);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine::ParseError error;
  std::optional<CommandLine> cl = CommandLine::Parse(argc, argv, error);
  if (!cl) {
    std::cerr << "furrow: " << error.message << "\n";
    if (error.unknownOption) std::cerr << CommandLine::Usage();
    else std::cerr << "furrow: see furrow --help\n";
    return kUsageError;
  }
  if (cl->help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  try {
    return Run(*cl);
  } catch (const std::exception& e) {
    // A store that stops accepting writes mid-run, or a scene that cannot be built.
    std::cerr << "furrow: stopped: " << e.what() << "\n";
    return 1;
  }
}
