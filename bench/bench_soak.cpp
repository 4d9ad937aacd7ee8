// Soak: many level plays in one process through the real menus (the splash, PLAY, the level's
// button, the level, NEXT), as a player's long session goes, with the resident memory sampled
// after each level. Prints one line per sample, then the growth: from the first play to the last,
// and from the end of the first round (every level built once, so every kind of model, sound and
// buffer has been made) to the last, which is the figure a leak shows in (goal: under 5 MB).
//
//   bench_soak [--plays N] [--hands keys|pad|touch]

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay_hands.h"
#include "app/autoplay_menu_route.h"
#include "app/autoplay_session.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/level_autoplayer.h"
#include "platform/core/world.h"
#include "platform/services/advert_worker.h"
#include "platform/services/diagnostics.h"
#include "platform/services/game_settings.h"
#include "platform/services/local_app_services.h"
#include "platform/store/memory_store.h"
#include "scenes/game_data.h"
#include "scenes/game_scenes.h"
#include "vocabulary/save_keys.h"

using namespace furrow;

namespace {

// Resident set size in KB, from /proc/self/statm.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool Follow(AutoplayMenuRoute& route, AutoplayMenuRoute::Status want, World& world, HeadlessRunner& runner) {
  const int limit = HeadlessRunner::FramesFor(AutoplaySession::kMenuLimitSeconds);
  for (int i = 0; i < limit; ++i) {
    const bool there = route.BeforeFrame(world) == want;
    runner.Step();
    if (there) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int plays = 100;
  AutoplayInput input = AutoplayInput::Touch;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--plays")) plays = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--hands")) input = AutoplayInputFromName(argv[i + 1]).value_or(input);
  }
  DiagnosticsSilence quiet;
  // The players' own chatter goes nowhere: only the figures are printed.
  std::fflush(stdout);
  const int out = dup(STDOUT_FILENO);
  if (FILE* null = std::freopen("/dev/null", "w", stdout); !null) return 1;
  FILE* figures = fdopen(out, "w");
  std::shared_ptr<const GameData> data = GameData::LoadShipped();
  MemoryStore store;
  const int levels = static_cast<int>(data->levels.size());
  store.SetInt(keys::TOTALUNLOCKEDLEVELS, levels - 1);  // every level's button open
  GameBootstrap::Options options;
  options.data = data;
  options.packageIdentifier = data->settings.packageIdentifier;
  options.adsOnGameTime = true;
  GameBootstrap game(store, options);
  game.world().SetDiagnostics(&quiet);
  HeadlessRunner runner(game.world(), &game.services());
  std::ostringstream why;
  if (!game.Start(kFirstSceneName, why)) {
    std::fprintf(stderr, "bench_soak: %s", why.str().c_str());
    return 1;
  }
  std::unique_ptr<AutoplayHands> hands = MakeAutoplayHands(input, game.world());
  LevelAutoplayer player(*hands);
  AutoplayMenuRoute route(*hands);
  long first = 0, peak = 0, last = 0, warm = 0;
  for (int play = 0; play < plays; ++play) {
    const int level = play % levels;
    route.Aim(level);
    if (!Follow(route, AutoplayMenuRoute::Status::LevelReady, game.world(), runner)) {
      std::fprintf(stderr, "bench_soak: play %d: level %d not reached, stuck on %s\n", play, level, route.where());
      return 1;
    }
    std::string message;
    if (!AutoplaySession::PlayRunningLevel(player, game, runner, message)) {
      std::fprintf(stderr, "bench_soak: play %d: level %d not finished: %s\n", play, level, message.c_str());
      return 1;
    }
    last = ResidentKb();
    if (play == 0) first = last;
    if (play == levels - 1 || (play == 0 && plays < levels)) warm = last;
    peak = std::max(peak, last);
    std::fprintf(figures, "play=%d level=%d rss_kb=%ld\n", play, level, last);
  }
  std::fprintf(figures,
               "plays=%d rss_first_kb=%ld rss_after_first_round_kb=%ld rss_last_kb=%ld rss_peak_kb=%ld "
               "growth_since_first_play_kb=%ld growth_after_first_round_kb=%ld goal_kb=5120 %s\n",
               plays, first, warm, last, peak, last - first, last - warm, last - warm < 5120 ? "within" : "OVER");
  std::fclose(figures);
  return 0;
}
