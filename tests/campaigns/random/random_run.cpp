/*
 * Plays one seeded run from a made-up save to a verdict: random actions first, then the automated
 * player, which must finish a level from wherever the game was left. All of it is recorded, and
 * the recording is closed with a checksum of the end state. The outcome and a running story of
 * what happened go back to the caller, with the screen's contents added for a failed run.
 */
#include "random/random_run.h"

#include <array>
#include <random>
#include <sstream>

#include "app/autoplay_hands.h"
#include "app/autoplay_menu_route.h"
#include "app/autoplay_screen.h"
#include "app/autoplay_session.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/level_autoplayer.h"
#include "app/replay_recorder.h"
#include "app/replay_store.h"
#include "app/state_checksum.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/diagnostics.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/control_router.h"
#include "platform/services/local_app_services.h"
#include "platform/store/memory_store.h"
#include "random/random_hands.h"
#include "scenes/game_data.h"
#include "vocabulary/names.h"
#include "vocabulary/save_keys.h"

namespace furrow::campaign {

namespace {

constexpr std::array<const char*, 5> kScenes = {scene::Splash, scene::MainMenu, scene::LevelSelection, scene::Garage,
                                                scene::Gameplay};
constexpr std::array<AutoplayInput, 3> kHands = {AutoplayInput::Keys, AutoplayInput::Pad, AutoplayInput::Touch};
// Indexed together with kHands, so both must keep the same order.
constexpr std::array<const char*, 3> kHandNames = {"keys", "pad", "touch"};

// What a player would see at the end of a failed run: the scene and the controls in reach.
std::string Screen(GameBootstrap& game) {
  std::vector<Button*> reachable;
  ControlRouter(game.world()).Reachables(reachable);
  std::string s = "; the scene is " + game.scenes().activeSceneName() + ", in reach:";
  for (Button* b : reachable) s += " " + b->gameObject()->name;
  return s;
}

// Covers the saved values, the active scene and the bodies in the world.
std::string Checksum(GameBootstrap& game, ReplayStore& store) {
  StateChecksum sum;
  sum.AddValues(store.Values());
  sum.AddScene(game.scenes().activeSceneName());
  sum.AddBodies(game.world());
  return sum.hex();
}

}  // namespace

RandomRunResult PlayRandomRun(const std::shared_ptr<const GameData>& data, uint32_t seed,
                              const std::filesystem::path& replay) {
  // The save, the first scene, the number of actions and the automated player's choices are drawn
  // from here in a fixed order, so an extra draw changes what every later one gives for the same
  // seed.
  std::mt19937 rng(seed);
  const int levels = static_cast<int>(data->levels.size());
  MemoryStore saved;
  // With 5 levels this gives 0 to 4. The data must hold at least one level, or the remainder is
  // taken by zero.
  const int unlocked = static_cast<int>(rng() % static_cast<uint32_t>(levels));
  saved.SetInt(keys::TOTALUNLOCKEDLEVELS, unlocked);
  // The selected level runs from 0 up to and including the unlocked one, so the save never starts
  // on a locked level.
  saved.SetInt(keys::SELECTEDLEVEL, static_cast<int>(rng() % static_cast<uint32_t>(unlocked + 1)));
  saved.SetInt(keys::Earning, static_cast<int>(rng() % 30000));
  saved.SetInt(keys::AddCash, 1);
  if (rng() % 2) saved.SetInt(keys::PrivacyPanel, 1);
  // The game writes through this wrapper, whose values go into the checksum, so the starting save
  // has to be filled in before it.
  ReplayStore store(saved);

  GameBootstrap::Options options;
  options.data = data;
  options.packageIdentifier = data->settings.packageIdentifier;
  options.adsOnGameTime = true;
  GameBootstrap game(store, options);
  DiagnosticsSilence quiet;  // the game's own log lines are not the campaign's findings
  game.world().SetDiagnostics(&quiet);
  HeadlessRunner runner(game.world(), &game.services());
  ReplayRecorder recorder(game.world(), game.input(), game.scenes(), store, replay, false);
  RandomRunResult result;
  std::string why;
  // Recording begins before the game starts its first scene, so that the start falls inside it.
  if (!recorder.Begin(why)) {
    result.message = "cannot record: " + why;
    return result;
  }
  const char* first = kScenes[rng() % kScenes.size()];
  std::ostringstream startWhy;
  if (!game.Start(first, startWhy)) {
    result.message = startWhy.str();
    return result;
  }
  World& world = game.world();

  // The random player.
  RandomHands hands(world, game.input(), runner, rng());
  // Between 5 and 64 actions. The random player has its own generator, seeded by a single draw, so
  // however many numbers it uses, the draws below stay the same.
  const int actions = 5 + static_cast<int>(rng() % 60);
  std::ostringstream story;
  story << "started on " << first << ", " << actions << " random actions";
  for (int a = 0; a < actions && !runner.quitRequested(); ++a) hands.Act();
  hands.LetGo();
  story << " (the last: " << hands.last() << ")";

  // The automated player takes over.
  const size_t kind = rng() % kHands.size();
  std::unique_ptr<AutoplayHands> autoHands = MakeAutoplayHands(kHands[kind], world);
  LevelAutoplayer player(*autoHands);
  AutoplayMenuRoute route(*autoHands);
  AutoplayScreen screen;
  // Read from the store again, not from the local value above, since the random play may have
  // unlocked more levels.
  route.Aim(static_cast<int>(rng() % static_cast<uint32_t>(store.GetInt(keys::TOTALUNLOCKEDLEVELS) + 1)));
  story << "; the automated player with " << kHandNames[kind];
  // A level the random player was leaving (HOME pressed, its scene still loading) is no level to
  // play: while none is running the player goes through the menus, and takes up the level that
  // runs next.
  const int limit = HeadlessRunner::FramesFor(AutoplaySession::kMenuLimitSeconds + AutoplaySession::kLevelLimitSeconds);
  bool played = false, inLevel = false;
  int begun = 0;
  for (int i = 0; i < limit && !runner.quitRequested() && !played; ++i) {
    // A completion panel counts against a level only before it is taken up: then it belongs to a
    // level that is already over. Once in the level the panel has to be let through, or the player
    // would be sent back to the menus just as it finishes.
    const bool level = screen.Shown(world, "GameplayCanvas") && !screen.Shown(world, "LoadingPanel") &&
                       !game.scenes().loading() && (inLevel || !screen.Shown(world, object::LevelCompletePanel));
    if (level) {
      // Done once for each level entered; inLevel is cleared on leaving, so the next level gets
      // its own start.
      if (!inLevel) player.BeginLevel(world), inLevel = true, ++begun;
      switch (player.BeforeFrame(world)) {
        case Autoplayer::Status::Finished:
          result.outcome = RandomRunResult::Outcome::Finished;
          story << " finished the level: " << player.message();
          played = true;
          // Goes on with the for loop, whose condition then ends it, so no further frame is
          // stepped after the verdict.
          continue;
        case Autoplayer::Status::Failed:
          story << " did NOT finish the level: " << player.message();
          played = true;
          continue;
        case Autoplayer::Status::Playing: break;
      }
    } else {
      // Inputs held for driving are let go before the menu route takes over.
      if (inLevel) player.LetGo(world), inLevel = false;
      route.BeforeFrame(world);
    }
    runner.Step();
  }
  // Counts the levels begun before the last: with begun at 3 it reports 2.
  if (begun > 1) story << " (after " << begun - 1 << " level(s) left under it)";
  autoHands->LetGo(world);
  if (runner.quitRequested()) {
    // A level already finished or failed keeps its verdict; quitting counts as the outcome only
    // when there is none yet.
    result.outcome = played ? result.outcome : RandomRunResult::Outcome::Quit;
    if (!played) story << "; the game quit";
  } else if (!played) {
    story << (inLevel ? " did NOT finish the level in time: " + player.message()
                      : std::string(" did NOT reach a level through the menus: stuck on ") + route.where());
  }
  result.message = story.str();
  if (result.outcome == RandomRunResult::Outcome::Failed) result.message += Screen(game);
  // The checksum is taken after the hands have let go and the last frame has run. A recording that
  // can't be written fails the run even if the level was finished.
  if (!recorder.Finish(Checksum(game, store), why)) {
    result.outcome = RandomRunResult::Outcome::Failed;
    result.message += "; the replay could not be written: " + why;
  }
  return result;
}

}  // namespace furrow::campaign
