/*
 * Plays one level or all of them with an automated player and returns 0 when all were finished, 1
 * when a run failed, 2 for a bad level number. PlayLevels turns the level text into a range of
 * indices, then either starts each level scene directly or hands over to PlayThroughMenus, which
 * starts once at the first scene and lets the menu route carry it from level to level. Both use
 * PlayRunningLevel for the play itself and stop at the first level that is not finished.
 */
#include "app/autoplay_session.h"

#include <charconv>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/autoplay_hands.h"
#include "app/autoplay_menu_route.h"
#include "app/autoplayer.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/level_autoplayer.h"
#include "vocabulary/save_keys.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "scenes/game_scenes.h"
#include "vocabulary/names.h"

namespace furrow {

namespace {

constexpr const char* kLevelScene = scene::Gameplay;

const char* HandsName(AutoplayInput input) {
  switch (input) {
    case AutoplayInput::Names: return "names";
    case AutoplayInput::Keys: return "keys";
    case AutoplayInput::Pad: return "pad";
    case AutoplayInput::Touch: return "touch";
  }
  return "names";
}

// Runs frames until the route reports `want`, at most the menus' time limit.
bool Follow(AutoplayMenuRoute& route, AutoplayMenuRoute::Status want, World& world, HeadlessRunner& runner) {
  // The limit is counted in frames, and a quit request ends the wait as a failure just as running
  // out of frames does.
  const int limit = HeadlessRunner::FramesFor(AutoplaySession::kMenuLimitSeconds);
  for (int i = 0; i < limit && !runner.quitRequested(); ++i) {
    const bool there = route.BeforeFrame(world) == want;
    runner.Step();  // what it pressed on the way lands
    if (there) return true;
  }
  return false;
}

}  // namespace

// Expects the level to be running already. Each turn lets the player act first and then steps one
// frame, so its input takes effect in that step; no frame is stepped once the player reports an
// end. message is filled on every exit.
bool AutoplaySession::PlayRunningLevel(Autoplayer& player, GameBootstrap& game, HeadlessRunner& runner,
                                       std::string& message) {
  World& world = game.world();
  player.BeginLevel(world);
  const int limit = HeadlessRunner::FramesFor(kLevelLimitSeconds);
  for (int i = 0; i < limit; ++i) {
    if (runner.quitRequested()) {
      player.LetGo(world);
      message = "the game quit before the level was finished";
      return false;
    }
    switch (player.BeforeFrame(world)) {
      case Autoplayer::Status::Finished:
        message = player.message();
        return true;
      case Autoplayer::Status::Failed:
        message = "the automated player failed: " + player.message();
        return false;
      case Autoplayer::Status::Playing:
        runner.Step();
        break;
    }
  }
  player.LetGo(world);
  message = "the automated player did not finish the level within " +
            std::to_string(static_cast<int>(kLevelLimitSeconds)) + " s (" + player.message() + ")";
  return false;
}

int AutoplaySession::PlayThroughMenus(int first, int count, AutoplayInput input, GameBootstrap& game,
                                      HeadlessRunner& runner, std::ostream& out, std::ostream& err) {
  World& world = game.world();
  Store& store = world.store();
  // A level later than the save has reached has a locked button: open it, as if the levels
  // before it had been played.
  if (count == 1 && store.GetInt(keys::TOTALUNLOCKEDLEVELS) < first) {
    // With level 5 asked for, first is 4: a saved 2 is raised to 4, while a saved 6 is left as it
    // is.
    store.SetInt(keys::TOTALUNLOCKEDLEVELS, first);
    out << "autoplay: level " << first + 1 << " opened in the save so that its button can be pressed\n";
  }
  std::ostringstream why;
  if (!game.Start(kFirstSceneName, why)) {
    err << "furrow: " << why.str();
    return 1;
  }
  std::unique_ptr<AutoplayHands> hands = MakeAutoplayHands(input, world);
  LevelAutoplayer player(*hands);
  // Player and route share one set of hands, so a key still held at the hand-over stays tracked by
  // the same object.
  AutoplayMenuRoute route(*hands);
  int finished = 0;
  for (int level = first; level < first + count; ++level) {
    route.Aim(level);
    const int startFrame = runner.framesRun();
    if (!Follow(route, AutoplayMenuRoute::Status::LevelReady, world, runner)) {
      hands->LetGo(world);
      out << "level " << level + 1 << ": NOT reached through the menus after " << (runner.framesRun() - startFrame)
          << " frames: stuck on " << route.where() << "\n";
      return 1;
    }
    // Frames up to here count as menu time, those after as level time.
    const int levelFrame = runner.framesRun();
    std::string message;
    const bool ok = PlayRunningLevel(player, game, runner, message);
    out << "level " << level + 1 << ": " << (ok ? "finished" : "NOT finished") << " after "
        << (runner.framesRun() - levelFrame) << " frames (" << (levelFrame - startFrame)
        << " through the menus): " << message << "\n";
    if (!ok) return 1;
    ++finished;
    // Aimed before the next frame runs, since this decides between NEXT and HOME on the completion
    // panel. With first 2 and count 3, levels 2, 3 and 4 are played, and after 4 the aim is -1.
    route.Aim(level + 1 < first + count ? level + 1 : -1);
  }
  const bool home = Follow(route, AutoplayMenuRoute::Status::Home, world, runner);
  hands->LetGo(world);
  if (!home) {
    out << "autoplay: the way back to the main menu stuck on " << route.where() << "\n";
    return 1;
  }
  out << "autoplay: " << finished << " of " << count
      << " levels finished, from the splash and back to the main menu with " << HandsName(input) << "\n";
  return 0;
}

int AutoplaySession::PlayLevels(std::string_view levels, AutoplayInput input, GameBootstrap& game,
                                HeadlessRunner& runner, std::ostream& out, std::ostream& err) {
  const int levelsInBuild = static_cast<int>(game.data().levels.size());
  int first = 0, count = levelsInBuild;
  if (!levels.empty() && levels != "all") {
    // The player's numbering: level 1 is the first button, saved as index 0.
    int number = 0;
    // number stays 0 when the text does not start with a number, so the range check rejects that
    // too.
    std::from_chars(levels.data(), levels.data() + levels.size(), number);
    if (number < 1 || number > levelsInBuild) {
      err << "furrow: --level " << levels << ": levels are numbered 1 to " << levelsInBuild
          << " in this build (or 'all')\n";
      return 2;
    }
    first = number - 1;
    count = 1;
  }
  // Only Names starts the level scene itself; the other hands go through the menus.
  if (input != AutoplayInput::Names) return PlayThroughMenus(first, count, input, game, runner, out, err);

  std::unique_ptr<Autoplayer> player = MakeAutoplayer(input, game.world());
  if (!player) {
    err << "furrow: autoplay is not available in this build\n";
    return 1;
  }
  int finished = 0;
  for (int level = first; level < first + count; ++level) {
    // Stored before the scene starts, because Start gets the same scene name each time and is not
    // told the level.
    game.world().store().SetInt(keys::SELECTEDLEVEL, level);
    std::ostringstream why;
    if (!game.Start(kLevelScene, why)) {
      err << "furrow: " << why.str();
      return 1;
    }
    std::string message;
    const int startFrame = runner.framesRun();
    const bool ok = PlayRunningLevel(*player, game, runner, message);
    out << "level " << level + 1 << ": " << (ok ? "finished" : "NOT finished") << " after "
        << (runner.framesRun() - startFrame) << " frames: " << message << "\n";
    if (!ok) return 1;
    ++finished;
  }
  out << "autoplay: " << finished << " of " << count << " levels finished";
  out << "\n";
  return 0;
}

}  // namespace furrow
