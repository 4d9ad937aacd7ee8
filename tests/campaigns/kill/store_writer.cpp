#include "kill/store_writer.h"

#include <sys/resource.h>

#include <csignal>
#include <exception>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/script_parser.h"
#include "app/script_runner.h"
#include "kill/reporting_store.h"
#include "platform/services/advert_worker.h"
#include "platform/services/game_settings.h"
#include "platform/services/local_app_services.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_error.h"
#include "scenes/game_data.h"

namespace furrow::campaign {

namespace {

// One of the player's ways of changing the save, as a script.
std::string NextFlow(std::mt19937& rng) {
  std::ostringstream s;
  switch (rng() % 4) {
    case 0: {  // finish a level: the reward, the next level unlocked
      static constexpr int kQuickLevels[] = {0, 2, 3};
      s << "store set PrivacyPanel 1\nstore set SELECTEDLEVEL " << kQuickLevels[rng() % 3]
        << "\nscene Gameplay\nautoplay level\n";
      break;
    }
    case 1: {  // buy a tractor and select it
      s << "store set AddCash 1\nstore set Earning " << 20000 + rng() % 50000 << "\nscene Garage\nwait 0.2\n";
      for (unsigned i = rng() % 4; i > 0; --i) s << "tap RightBtn\n";
      s << "tap BuyBtn\nwait 0.1\ntap SelectBtn\nwait 0.5\n";
      break;
    }
    case 2: {  // select an owned tractor
      s << "scene Garage\nwait 0.2\n";
      for (unsigned i = rng() % 4; i > 0; --i) s << "tap RightBtn\n";
      s << "tap SelectBtn\nwait 0.5\n";
      break;
    }
    default: {  // choose a level on the level selection
      s << "store set PrivacyPanel 1\nscene LevelSelection\nwait 0.5\ntap Levels" << rng() % 3
        << "\ntap NextBtn\nwait 0.5\n";
      break;
    }
  }
  return s.str();
}

// Counters the writer bumps between flows: many small commits, each reported.
void BumpCounters(Store& store, std::mt19937& rng) {
  for (unsigned i = rng() % 30; i > 0; --i) {
    const std::string key = "KillCounter" + std::to_string(rng() % 4);
    store.SetInt(key, store.GetInt(key) + 1);
  }
}

int Play(ReportingStore& store, uint32_t seed, bool counters) {
  std::shared_ptr<const GameData> data = GameData::LoadShipped();
  GameBootstrap::Options options;
  options.data = data;
  options.packageIdentifier = data->settings.packageIdentifier;
  options.adsOnGameTime = true;
  GameBootstrap game(store, options);
  HeadlessRunner runner(game.world(), &game.services());
  std::mt19937 rng(seed);
  std::ostringstream quiet;
  for (;;) {
    if (counters) BumpCounters(store, rng);
    std::vector<ScriptCommand> commands;
    ScriptParser::Error error;
    const std::string flow = NextFlow(rng);
    if (!ScriptParser::Parse(flow, commands, error)) {
      ReportingStore::Tell(store.fd(), 'E', "the writer's own flow does not parse: " + error.message);
      return 3;
    }
    ScriptRunner script(game, runner, "Splash", quiet, quiet);
    script.Run(commands);  // a flow that stops early (a tractor owned already) still wrote what it wrote
    quiet.str({});
  }
}

int Run(const std::filesystem::path& path, int fd, uint32_t seed, long limitBytes) {
  try {
    DiagnosticsRecord opening;
    std::unique_ptr<SqliteStore> file = SqliteStore::Open(path, opening);
    if (!file->MovedAsidePath().empty()) {
      ReportingStore::Tell(fd, 'E', "the save file was moved aside as damaged: " + opening.lines.at(0));
      return 4;
    }
    if (limitBytes > 0) {
      // A write past the limit fails with EFBIG, as one on a full disk fails with ENOSPC.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    ReportingStore store(*file, fd);
    // On a full disk only the game writes, so the refused write is one of its own.
    return Play(store, seed, limitBytes <= 0);
  } catch (const std::exception& e) {
    // What the program prints when its store refuses a write: the store's own message.
    ReportingStore::Tell(fd, 'E', e.what());
    return 1;
  }
}

}  // namespace

int RunStoreWriter(const std::filesystem::path& path, int fd, uint32_t seed) { return Run(path, fd, seed, 0); }

int RunStoreWriterOnFullDisk(const std::filesystem::path& path, int fd, uint32_t seed, long limitBytes) {
  return Run(path, fd, seed, limitBytes);
}

}  // namespace furrow::campaign
