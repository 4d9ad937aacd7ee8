// Figures for a level being played: how long the largest level takes to build, how many game
// seconds the automated player gets through per wall second on it, and how many heap allocations
// a frame of field work makes once things have settled. Prints one line per figure.
//
//   bench_level [--level N] [--builds K]      (N counts from 1, as the level buttons; default 25)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "vocabulary/save_keys.h"
#include "platform/core/world.h"
#include "platform/services/diagnostics.h"
#include "platform/store/memory_store.h"

namespace {
std::atomic<long> g_allocs{0};
}

void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace furrow;
using WallClock = std::chrono::steady_clock;

static double Seconds(WallClock::duration d) { return std::chrono::duration<double>(d).count(); }

int main(int argc, char** argv) {
  int number = 25, builds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--level")) number = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--builds")) builds = std::max(1, std::atoi(argv[i + 1]));
  }
  if (number < 1) {
    std::fprintf(stderr, "bench_level: --level %d: levels are numbered from 1\n", number);
    return 2;
  }
  const int level = number - 1;  // the saved index
  DiagnosticsSilence quiet;
  std::ostringstream sink;

  // Building the level: the whole "Gameplay" scene with the level's content.
  std::vector<double> buildMs;
  size_t objects = 0;
  for (int b = 0; b < builds; ++b) {
    MemoryStore store;
    store.SetInt(keys::SELECTEDLEVEL, level);
    GameBootstrap game(store, {});
    game.world().SetDiagnostics(&quiet);
    auto t0 = WallClock::now();
    if (!game.Start("Gameplay", sink)) {
      std::fprintf(stderr, "bench_level: cannot start the level: %s\n", sink.str().c_str());
      return 1;
    }
    // The level's content is made as the scene starts; count until its script runs.
    HeadlessRunner warm(game.world());
    warm.RunUntil([] { return static_cast<bool>(LevelScript::instance); }, 600);
    buildMs.push_back(Seconds(WallClock::now() - t0) * 1000.0);
    objects = game.world().objects().size();
  }
  std::sort(buildMs.begin(), buildMs.end());
  std::printf("level=%d build_ms_min=%.2f build_ms_median=%.2f objects=%zu\n", number, buildMs.front(),
              buildMs[buildMs.size() / 2], objects);

  // Playing it through, timing the game's frames and counting their allocations while the
  // machine is over the field.
  MemoryStore store;
  store.SetInt(keys::SELECTEDLEVEL, level);
  GameBootstrap game(store, {});
  game.world().SetDiagnostics(&quiet);
  game.Start("Gameplay", sink);
  HeadlessRunner runner(game.world());
  auto player = MakeAutoplayer(AutoplayInput::Names, game.world());
  player->BeginLevel(game.world());
  double frameWall = 0.0, fieldWall = 0.0, fieldGame = 0.0;
  long fieldFrames = 0, fieldAllocs = 0, settledFrames = 0;
  const double start = game.world().time().time;
  bool finished = false;
  for (int f = 0; f < HeadlessRunner::FramesFor(1500.0); ++f) {
    Autoplayer::Status s = player->BeforeFrame(game.world());
    if (s != Autoplayer::Status::Playing) {
      finished = s == Autoplayer::Status::Finished;
      break;
    }
    GameplayManager* gm = GameplayManager::instance.Get();
    const bool overField = gm && gm->isCroping;
    const long a0 = g_allocs.load(std::memory_order_relaxed);
    const double g0 = game.world().time().time;
    auto t0 = WallClock::now();
    runner.Step();
    const double wall = Seconds(WallClock::now() - t0);
    frameWall += wall;
    if (overField) {
      // The first second over the field warms up pools and caches.
      if (++settledFrames > 60) {
        fieldAllocs += g_allocs.load(std::memory_order_relaxed) - a0;
        ++fieldFrames;
      }
      fieldWall += wall;
      fieldGame += game.world().time().time - g0;
    }
  }
  const double game_s = game.world().time().time - start;
  std::printf("level=%d finished=%d game_s=%.1f frames_wall_s=%.3f realtime_x=%.0f\n", number, finished ? 1 : 0, game_s,
              frameWall, frameWall > 0 ? game_s / frameWall : 0.0);
  std::printf("level=%d field_game_s=%.1f field_realtime_x=%.0f field_frames=%ld allocs_per_field_frame=%.3f\n", number,
              fieldGame, fieldWall > 0 ? fieldGame / fieldWall : 0.0, fieldFrames,
              fieldFrames ? static_cast<double>(fieldAllocs) / fieldFrames : 0.0);
  return finished ? 0 : 1;
}
