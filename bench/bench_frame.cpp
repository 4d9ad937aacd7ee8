// Figures for a frame of the game as a window shows it: milliseconds per frame at 1280 x 720 in
// the largest level while its field is being worked, at Low (quality 1) and at Ultra (quality 5),
// split into the game's update, the physics inside it and the drawing; and the resident memory
// of the running game. Needs an OpenGL context (run it under Xvfb); prints one line per quality.
//
//   bench_frame [--level N] [--frames K] [--quality Q] [--picture PREFIX]
//
// --quality measures that one level alone (0..5); --picture saves each quality's last frame as PREFIX<quality>.png, to see what the figures buy.
//
// physics_ms is the solver's step and the trigger search: from the solver's first tick to the end
// of the world's fixed step. update_ms is the rest of World::Tick. draw_ms is GameView::Draw to a
// finished frame (glFinish) in an offscreen target of the window's size.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "level/gameplay_manager.h"
#include "vocabulary/save_keys.h"
#include "platform/core/world.h"
#include "platform/core/world_system.h"
#include "platform/physics/physics_world.h"
#include "platform/services/debug_log.h"
#include "platform/services/local_app_services.h"
#include "platform/store/memory_store.h"
#include "platform/ui/canvas.h"

#if FURROW_HAS_RENDER
#include "render/game_view.h"
#include "render/gl.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/png_writer.h"
#endif

using namespace furrow;
using WallClock = std::chrono::steady_clock;

namespace {

double Ms(WallClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The physics clock: started by the solver's pre-tick callback, stopped by a system that runs
// after every other system's fixed step.
struct PhysicsClock {
  WallClock::time_point started;
  bool running = false;
  double ms = 0;
};
PhysicsClock g_physics;

void PreTick(void*) {
  if (!g_physics.running) g_physics.started = WallClock::now(), g_physics.running = true;
}

class FixedStepEnd : public WorldSystem {
 public:
  void FixedStep(World&, float) override {
    if (!g_physics.running) return;
    g_physics.ms += Ms(WallClock::now() - g_physics.started);
    g_physics.running = false;
  }
};

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  int level = 24, frames = 120, onlyQuality = -1;
  std::string picture;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--level")) level = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--picture")) picture = argv[i + 1];
    else if (!std::strcmp(argv[i], "--quality")) onlyQuality = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
  }
#if FURROW_HAS_RENDER
  constexpr int kW = 1280, kH = 720;
  Debug::SetSink([](std::string_view) {});
  std::ostringstream sink;
  GlWindow window;
  GlWindow::Options wo;
  wo.width = kW;
  wo.height = kH;
  wo.hidden = true;
  wo.resizable = false;
  wo.vsync = false;
  std::string error;
  if (!window.Open(wo, error)) {
    std::fprintf(stderr, "bench_frame: needs an OpenGL context (a display or Xvfb): %s\n", error.c_str());
    return 77;
  }
  OffscreenTarget target;
  GameView view(&sink);
  if (!target.Create(kW, kH, error) || !view.Init(error)) {
    std::fprintf(stderr, "bench_frame: cannot draw: %s\n", error.c_str());
    return 77;
  }

  MemoryStore store;
  store.SetInt(keys::SELECTEDLEVEL, level);
  store.SetInt(keys::TOTALUNLOCKEDLEVELS, 25);
  GameBootstrap game(store, {});
  game.world().SetScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
  if (!game.Start("Gameplay", sink)) {
    std::fprintf(stderr, "bench_frame: cannot start the level: %s\n", sink.str().c_str());
    return 1;
  }
  game.world().AddSystem<FixedStepEnd>();
  if (PhysicsWorld* physics = game.world().GetSystem<PhysicsWorld>()) physics->SetStepHook(&PreTick);
  HeadlessRunner runner(game.world());
  auto player = MakeAutoplayer(AutoplayInput::Names, game.world());
  if (!player) {
    std::fprintf(stderr, "bench_frame: this build has no automated player to reach the field\n");
    return 1;
  }
  player->BeginLevel(game.world());
  const auto overField = [] {
    const GameplayManager* gm = GameplayManager::instance.Get();
    return gm && gm->isCroping;
  };
  // Up to the field, then a few seconds on it, so the tractor is at work.
  int settle = HeadlessRunner::FramesFor(5.0);
  for (int f = 0; f < HeadlessRunner::FramesFor(900.0) && settle > 0; ++f) {
    if (player->BeforeFrame(game.world()) != Autoplayer::Status::Playing) break;
    runner.Step();
    if (overField()) --settle;
  }
  if (!overField()) {
    std::fprintf(stderr, "bench_frame: the automated player did not reach the field: %s\n", player->message().c_str());
    return 1;
  }

  const std::vector<int> qualities = onlyQuality >= 0 ? std::vector<int>{onlyQuality} : std::vector<int>{1, 5};
  for (const int quality : qualities) {
    game.services().SetQualityLevel(quality);
    view.renderer().SetQualityLevel(game.services().GetQualityLevel());
    double tickMs = 0, physicsMs = 0, drawMs = 0;
    int measured = 0, onField = 0;
    const double gameStart = game.world().time().time;
    size_t instances = 0;
    for (int f = -10; f < frames; ++f) {  // ten frames to settle buffers at this level
      if (player->BeforeFrame(game.world()) != Autoplayer::Status::Playing) break;
      g_physics.ms = 0;
      const auto t0 = WallClock::now();
      runner.Step();
      const auto t1 = WallClock::now();
      target.Bind();
      view.Draw(game.world(), kW, kH);
      glFinish();
      const auto t2 = WallClock::now();
      if (f < 0) continue;
      tickMs += Ms(t1 - t0);
      physicsMs += g_physics.ms;
      drawMs += Ms(t2 - t1);
      instances += view.renderer().stats().instances;
      onField += overField();
      ++measured;
    }
    if (measured == 0) {
      std::fprintf(stderr, "bench_frame: the level ended before frames were measured\n");
      return 1;
    }
    if (!picture.empty()) {
      std::vector<uint8_t> pixels;
      OffscreenTarget::ReadPixels(kW, kH, pixels);
      const std::string path = picture + std::to_string(quality) + ".png";
      if (!PngWriter::Write(path, pixels, kW, kH, error)) std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
    }
    const double n = measured;
    std::printf(
        "level=%d quality=%d size=%dx%d frames=%d on_field=%d frame_ms=%.2f update_ms=%.2f physics_ms=%.2f "
        "draw_ms=%.2f game_s=%.2f meshes=%.0f particles=%zu rss_mib=%.1f renderer=\"%s\"\n",
        level, quality, kW, kH, measured, onField, (tickMs + drawMs) / n, (tickMs - physicsMs) / n, physicsMs / n,
        drawMs / n, game.world().time().time - gameStart, static_cast<double>(instances) / n, view.renderer().stats().particles, static_cast<double>(ResidentKiB()) / 1024.0,
        window.rendererName().c_str());
  }
  return 0;
#else
  (void)level, (void)frames, (void)picture;
  std::fprintf(stderr, "bench_frame: this build has no renderer\n");
  return 77;
#endif
}
