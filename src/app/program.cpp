// The furrow program's run: parses the options, opens the save store, makes the game and runs it
// headless (demo, script or automated player) or in a window, recording a replay on request, or
// plays a replay. A bad argument, an unusable save path or a damaged replay stops it with
// status 2 before anything is touched.

#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/autoplay_session.h"
#include "app/command_line.h"
#include "app/file_options.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/program.h"
#include "app/replay_file.h"
#include "app/replay_player.h"
#include "app/replay_recorder.h"
#include "app/replay_store.h"
#include "app/saved_value_check.h"
#include "app/script_parser.h"
#include "app/state_checksum.h"
#include "app/screenshot_runner.h"
#include "app/script_runner.h"
#include "app/window_runner.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/advert_worker.h"
#include "platform/services/game_settings.h"
#include "platform/services/local_app_services.h"
#include "platform/services/settings_file_error.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "scenes/game_scenes.h"
#include "scenes/game_data.h"

namespace {

using namespace furrow;

constexpr int kUsageError = 2;

bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

bool ReadScript(const std::string& path, std::vector<ScriptCommand>& commands) {
  std::string error;
  if (ScriptParser::ReadFile(path, commands, error)) return true;
  std::cerr << "furrow: " << error << "\n";
  return false;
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
  return AutoplaySession::PlayLevels("1", AutoplayInput::Names, game, runner, std::cout, std::cerr);
}

// Where a run ended: the lines a recorded run and its replay both print (the saved values of
// every key the run touched, then the checksum). Returns the checksum.
std::string PrintEndState(GameBootstrap& game, ReplayStore& store) {
  const auto values = store.Values();
  StateChecksum sum;
  sum.AddValues(values);
  sum.AddScene(game.scenes().activeSceneName());
  sum.AddBodies(game.world());
  std::cout << "saved values:";
  for (const auto& [key, value] : values) std::cout << " " << key << "=" << value;
  std::cout << "\nstate checksum: " << sum.hex() << "\n";
  return sum.hex();
}

// Saved values the game's screens never write are named at launch, with the file; they are kept.
void ReportSavedValues(Store& store, const std::filesystem::path& file, const GameData& data) {
  for (const std::string& line : SavedValueCheck::Problems(store, data.levels.size(), data.tractors.size()))
    std::cerr << "furrow: save file \"" << file.string() << "\": " << line << "\n";
}

// Lines of a script that act by name rather than through input: a replay cannot repeat them.
void WarnOfNamedActions(const std::vector<ScriptCommand>& commands, const std::string& path) {
  using K = ScriptCommand::Kind;
  for (const ScriptCommand& c : commands) {
    const bool named = c.kind == K::Click || c.kind == K::Down || c.kind == K::Up ||
                       (c.kind == K::AutoplayLevel && c.input.empty());
    if (named)
      std::cerr << "furrow: --record: " << path << ":" << c.line << ": '" << c.source
                << "' presses by name, not through input, so a replay may end elsewhere (use tap, press or "
                   "'autoplay level keys')\n";
  }
}

// --replay: plays the file (in a window when there is a display and no --headless) on a scratch
// save (or --save) and prints the checksum.
int RunReplay(const CommandLine& cl, const ProgramScenes& scenes, const std::shared_ptr<const GameData>& data,
              bool windowed) {
  ReplayFile replay;
  std::string why;
  if (!ReplayFile::Load(cl.replayPath, replay, why)) {
    std::cerr << "furrow: replay " << cl.replayPath << ": " << why << "\n";
    return kUsageError;
  }
  if (replay.testScenes != scenes.test) {
    std::cerr << "furrow: replay " << cl.replayPath << ": recorded on "
              << (replay.testScenes ? "the engine's test scenes" : "the game's scenes")
              << ", which this program does not have\n";
    return kUsageError;
  }
  std::unique_ptr<Store> saved;
  try {
    if (cl.savePath.empty()) saved = std::make_unique<MemoryStore>();
    else saved = SqliteStore::Open(cl.savePath);
  } catch (const StoreError& e) {
    std::cerr << "furrow: " << e.what() << "\n";
    return kUsageError;
  }
  if (!cl.savePath.empty()) ReportSavedValues(*saved, cl.savePath, *data);
  ReplayStore store(*saved);
  // Only what differs is written, so a fresh save ends with the same rows as the recorded one.
  for (const auto& [key, value] : replay.startValues)
    if (store.GetInt(key) != value) store.SetInt(key, value);

  GameBootstrap::Options options;
  options.scenes = scenes;
  options.data = data;
  options.packageIdentifier = data->settings.packageIdentifier;
  options.adsOnGameTime = true;  // a replay repeats the recorded run
  GameBootstrap game(store, options);
  HeadlessRunner runner(game.world(), &game.services());
  bool played = false;
  int framesPlayed = 0;
  if (windowed) {
    ReplayPlayer player(replay, game);
    const int status = WindowRunner::Run(game, {}, std::cout, std::cerr, [&](float& dt) {
      if (player.Advance(dt, why)) return true;
      played = why.empty() && player.framesPlayed() == replay.frames;
      return false;
    });
    framesPlayed = player.framesPlayed();
    if (status != 0) return status;
    if (!played && why.empty()) why = "the window was closed or the game quit before the replay's last frame";
  } else {
    played = ReplayPlayer::Play(replay, game, runner, why);
    framesPlayed = runner.framesRun();
  }
  std::cout << "replay: " << framesPlayed << " of " << replay.frames << " frames played\n";
  const std::string checksum = PrintEndState(game, store);
  if (!played) {
    std::cerr << "furrow: replay " << cl.replayPath << ": " << why << "\n";
    return 1;
  }
  if (!replay.checksum.empty() && replay.checksum != checksum) {
    std::cerr << "furrow: the replay ended in another state than the recorded run (its checksum was "
              << replay.checksum << ")\n";
    return 1;
  }
  return 0;
}

// Runs the game as the options ask: a picture, a window, a script, the automated player or the demo.
int Play(const CommandLine& cl, GameBootstrap& game, const GameBootstrap::Options& options, bool windowed,
         const std::vector<ScriptCommand>& commands) {
  if (!cl.screenshotPath.empty()) {
    HeadlessRunner runner(game.world(), &game.services());
    const ScreenshotRunner::Options shot{cl.screenshotPath, cl.frames.value_or(ScreenshotRunner::kDefaultFrames),
                                         cl.shotWidth, cl.shotHeight,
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
  if (cl.autoplay) {
    const AutoplayInput hands = AutoplayInputFromName(cl.input).value_or(AutoplayInput::Names);
    return AutoplaySession::PlayLevels(cl.level, hands, game, runner, std::cout, std::cerr);
  }
  const int shown = RunDemo(game, runner, cl.frames.value_or(CommandLine::kDefaultDemoFrames));
  // A recording holds this game only, so the scratch level that follows the demo is left out.
  if (shown != 0 || cl.frames || options.scenes.test || !cl.recordPath.empty()) return shown;
  return PlayDemoLevel(options);
}

// The save file the run opens: none for a scratch run. A script, a picture or the automated
// player is not the player playing: without --save it runs on a scratch store that starts fresh
// and is gone at the end, so the player's own save changes only by playing; so does a replay.
std::filesystem::path SaveFileOf(const CommandLine& cl) {
  if (!cl.savePath.empty()) return cl.savePath;
  const bool scratch = !cl.replayPath.empty() || !cl.scriptPath.empty() || !cl.screenshotPath.empty() || cl.autoplay;
  return scratch ? std::filesystem::path() : SqliteStore::DefaultPath();
}

int Run(const CommandLine& cl, const ProgramScenes& scenes) {
  std::filesystem::path saveFile;
  try {
    saveFile = SaveFileOf(cl);
  } catch (const StoreError& e) {
    std::cerr << "furrow: " << e.what() << "\n";
    return kUsageError;
  }
  const FileOptions::Named files[] = {{"--script", cl.scriptPath},
                                      {"--replay", cl.replayPath},
                                      {cl.savePath.empty() ? "the save file" : "--save", saveFile},
                                      {"--record", cl.recordPath},
                                      {"--screenshot", cl.screenshotPath}};
  if (const auto clash = FileOptions::FirstClash(files)) {
    std::cerr << "furrow: " << *clash << "\n";
    return kUsageError;
  }

  std::vector<ScriptCommand> commands;
  if (!cl.scriptPath.empty() && !ReadScript(cl.scriptPath, commands)) return ScriptRunner::kUnparsable;

  // A frame count is the headless demo's: a window runs until it is closed.
  bool headless = cl.headless || !cl.scriptPath.empty() || cl.autoplay || !cl.screenshotPath.empty() || cl.frames;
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
  const bool recording = !cl.recordPath.empty();

  // Every data file is read and checked once, before anything starts, so a damaged one stops the
  // program with its name and field instead of leaving a scene half-built; the scenes build from
  // what was read.
  std::shared_ptr<const GameData> data;
  try {
    data = GameData::LoadShipped();
  } catch (const std::exception& e) {
    std::cerr << "furrow: " << e.what() << "\n";
    // The file's name alone does not say why the game looked there.
    if (const char* folder = std::getenv("FURROW_DATA"); folder && *folder)
      std::cerr << "furrow: the data folder " << folder << " is the one FURROW_DATA names\n";
    return kUsageError;
  }
  if (!cl.replayPath.empty()) return RunReplay(cl, scenes, data, windowed);

  std::unique_ptr<Store> store;
  try {
    if (saveFile.empty()) store = std::make_unique<MemoryStore>();
    else store = SqliteStore::Open(saveFile);
  } catch (const StoreError& e) {
    std::cerr << "furrow: " << e.what() << "\n";
    return kUsageError;
  }
  if (!saveFile.empty()) ReportSavedValues(*store, saveFile, *data);
  // A recorded run plays on a store that remembers what it touched, for the replay's header.
  std::unique_ptr<ReplayStore> tracked;
  if (recording) tracked = std::make_unique<ReplayStore>(*store);

  GameBootstrap::Options options;
  options.scenes = scenes;
  options.openLinks = !headless;
  options.data = data;
  options.packageIdentifier = data->settings.packageIdentifier;
  // Runs that must repeat count the ads' load delay in game time, not on the machine's clock.
  options.adsOnGameTime = headless || recording;
  // The events go beside the save file: the player's own folder, or a test's; a scratch run
  // keeps none.
  if (!saveFile.empty()) options.analyticsFile = saveFile.parent_path() / "analytics.jsonl";
  GameBootstrap game(tracked ? static_cast<Store&>(*tracked) : *store, options);
  if (!recording) return Play(cl, game, options, windowed, commands);

  if (cl.autoplay && cl.input.empty())
    std::cerr << "furrow: --record: the automated player presses by name unless given --input keys, pad or touch, "
                 "so a replay may end elsewhere\n";
  WarnOfNamedActions(commands, cl.scriptPath);
  ReplayRecorder recorder(game.world(), game.input(), game.scenes(), *tracked, cl.recordPath, scenes.test);
  std::string why;
  if (!recorder.Begin(why)) {
    std::cerr << "furrow: --record: " << why << "\n";
    return kUsageError;
  }
  const int status = Play(cl, game, options, windowed, commands);
  std::cout << "replay: " << recorder.frames() << " frames recorded\n";
  const std::string checksum = PrintEndState(game, *tracked);
  if (!recorder.Finish(checksum, why)) {
    std::cerr << "furrow: --record: " << why << "\n";
    return 1;
  }
  std::cout << "replay: written to " << cl.recordPath << "\n";
  return status;
}

}  // namespace

int furrow::RunProgram(int argc, char** argv, const ProgramScenes& scenes) {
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
    return Run(*cl, scenes);
  } catch (const std::exception& e) {
    // A store that stops accepting writes mid-run, or a scene that cannot be built.
    std::cerr << "furrow: stopped: " << e.what() << "\n";
    return 1;
  }
}
