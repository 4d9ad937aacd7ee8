// Figures for a frame of the game as a window shows it, at 1280 x 720, per quality level: the
// median, 95th percentile and largest frame time, split into the game's update, the physics in
// it, the 3D scene, its copy into the frame, the mini map and the rest of the UI; the draw calls,
// triangles and heap allocations of a frame; and the resident memory. Two scenes: the main menu
// as it opens, and the largest level mid-field while the automated player works it, seen along
// a fixed camera path (round the field's middle at a tractor's pace), so every run and every
// quality sees the same views. Needs an OpenGL context (run it under Xvfb); prints one line per scene and quality.
//
//   bench_frame [--level N] [--frames K] [--quality Q] [--cores C] [--picture PREFIX] [--frame-log FILE]
//
// --level counts from 1, as the level buttons (default 25, the largest field); --quality measures
// that one level alone (0..5, default all); --cores C keeps the program on
// the first C processors it may use and gives the software rasterizer (llvmpipe) C threads, as a
// C-core machine without a graphics card would run it; --picture saves each quality's last frame
// of the level as PREFIX<quality>.png, on the fixed path's last view; --frames K is the frames of
// each kind below (default 180; the menu has half as many); --frame-log writes FILE with one line
// per level frame timed as the game runs it, with what that frame drew (the kept shadow map's
// texels drawn again, tiles refilled and merged, moving casters, allocations, the mini map drawn
// again), to tell which frames are slow and why.
//
// Two kinds of frame take turns along the path. Half are timed as the game runs them: no wait
// inside the frame, one glFinish at its end as a swap waits, so the driver's threads overlap
// the main thread's work as they do in a window; median_ms, p95_ms, max_ms, cpu: median,
// allocs_per_frame and allocs (their sum, which shows even one) come from these (frames= counts
// them). The other half follow each layer with glFinish to time it on its own, which costs that overlap: the mean split (update, physics,
// scene, upscale, map, ui, and their cpu: figures) comes from these, and split_frames and
// split_median_ms are their count and frame median. Taking turns, rather than one pass after the
// other, keeps a busy machine's drift out of the comparison. cpu: is processor time of the whole program, the rasterizer's threads
// included (on C idle cores a frame takes at least cpu / C milliseconds): on a busy machine it
// varies far less than the wall clock; its main= is the main thread's alone (the game's update
// and the GL calls that feed the rasterizer), a median like median=. physics is the solver's step and the trigger search (from
// the solver's first tick to the end of the fixed step); update is the rest of World::Tick.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplayer.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "level/gameplay_manager.h"
#include "vocabulary/names.h"
#include "vocabulary/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/core/world_system.h"
#include "platform/graphics/camera.h"
#include "platform/physics/physics_world.h"
#include "platform/services/diagnostics.h"
#include "platform/services/local_app_services.h"
#include "platform/store/memory_store.h"

#if FURROW_HAS_RENDER
#include "render/game_view.h"
#include "render/gl.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/png_writer.h"
#endif

using namespace furrow;
using WallClock = std::chrono::steady_clock;

// Heap allocations of the main thread while a frame is drawn (the driver's own threads aside).
namespace {
std::atomic<long> g_allocs{0};
std::atomic<bool> g_counting{false};
std::thread::id g_main;
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed) && std::this_thread::get_id() == g_main) g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
// Out of line, so the compiler does not pair the free with a new it cannot see here.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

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

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
  return -1;
}

// Keeps the process on the first `cores` processors it may run on.
bool KeepToCores(int cores) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  cpu_set_t kept;
  CPU_ZERO(&kept);
  int n = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && n < cores; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &kept), ++n;
  return n == cores && sched_setaffinity(0, sizeof kept, &kept) == 0;
}

// One frame's figures, milliseconds.
struct Sample {
  double frame = 0, update = 0, physics = 0, scene = 0, upscale = 0, map = 0, ui = 0;
  // Processor time of the whole program (the rasterizer's threads too).
  double cpuFrame = 0, cpuScene = 0, cpuUpscale = 0, cpuMap = 0, cpuUi = 0;
  // Processor time of the main thread alone: the work the driver waits on before it rasterizes.
  double cpuMain = 0;
};

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
  return v[i];
}

// The split is a mean: the mini map is drawn every few frames, so its median would be nothing.
double Mean(const std::vector<Sample>& s, double Sample::*field) {
  double sum = 0;
  for (const Sample& x : s) sum += x.*field;
  return s.empty() ? 0 : sum / static_cast<double>(s.size());
}

// 1 when frame `f` of a run is timed layer by layer, 0 when as the game runs it: every other
// frame, the order turned over every eight frames, so work done every few frames (the mini map's
// redraw) falls into both halves alike.
int SplitFrame(int f) { return (f + f / 8) & 1; }

#if FURROW_HAS_RENDER

// The fixed path: a lap of an oval round the field's middle at a tractor camera's height, each
// view looking along the lap at the ground ahead.
void PlaceOnPath(Camera& camera, const Vec3& middle, float seconds) {
  constexpr float kRadiusX = 16.0f, kRadiusZ = 12.0f, kHeight = 6.0f, kAhead = 14.0f;
  // At a working tractor's pace, about 6 m/s: a lap in 15 s.
  constexpr float kLapSeconds = 15.0f;
  const float a = seconds / kLapSeconds * 2.0f * kPi;
  const Vec3 eye = middle + Vec3{kRadiusX * std::cos(a), kHeight, kRadiusZ * std::sin(a)};
  const Vec3 along = Vec3{-kRadiusX * std::sin(a), 0.0f, kRadiusZ * std::cos(a)}.Normalized();
  const Vec3 target = Vec3{eye.x, middle.y, eye.z} + along * kAhead;
  camera.transform().SetPositionAndRotation(eye, Quat::LookRotation(target - eye, Vec3::Up()));
}

struct Run {
  GameView& view;
  OffscreenTarget& target;
  int width, height;
};

// Steps and draws one frame; fills `s` and returns the frame's main-thread allocations while drawing.
long Frame(Run& run, GameBootstrap& game, HeadlessRunner& runner, const Vec3* middle, float seconds, Sample& s) {
  g_physics.ms = 0;
  const double c0 = ProcessCpuMs(), m0 = ThreadCpuMs();
  const auto t0 = WallClock::now();
  runner.Step();
  const auto t1 = WallClock::now();
  if (middle)
    if (Camera* camera = Camera::Active(game.world())) PlaceOnPath(*camera, *middle, seconds);
  const long a0 = g_allocs.load();
  g_counting = true;
  run.target.Bind();
  run.view.Draw(game.world(), run.width, run.height);
  // As a swap waits for the frame; a measured frame has waited after every layer already.
  glFinish();
  g_counting = false;
  const long allocs = g_allocs.load() - a0;
  const auto t2 = WallClock::now();
  s.cpuFrame = ProcessCpuMs() - c0;
  s.cpuMain = ThreadCpuMs() - m0;
  const GameView::LayerTimes& lt = run.view.layerTimes();
  const GameView::LayerTimes& ct = run.view.layerCpuTimes();
  s.cpuScene = ct.scene;
  s.cpuUpscale = ct.upscale;
  s.cpuMap = ct.map;
  s.cpuUi = ct.ui;
  s.update = Ms(t1 - t0) - g_physics.ms;
  s.physics = g_physics.ms;
  s.scene = lt.scene;
  s.upscale = lt.upscale;
  s.map = lt.map;
  s.ui = lt.ui;
  s.frame = Ms(t2 - t0);
  return allocs;
}

// `s`: the frames timed as the game runs them; `split`: the frames timed layer by layer.
void Print(const char* scene, int quality, const std::vector<Sample>& s, const std::vector<Sample>& split, const Renderer::Stats& stats, long allocs,
           const GlWindow& window) {
  std::vector<double> frames, cpu, main;
  for (const Sample& x : s) frames.push_back(x.frame), cpu.push_back(x.cpuFrame), main.push_back(x.cpuMain);
  const double median = Percentile(frames, 0.5), p95 = Percentile(frames, 0.95), max = Percentile(frames, 1.0), cpuMedian = Percentile(cpu, 0.5);
  frames.clear();
  for (const Sample& x : split) frames.push_back(x.frame);
  std::printf(
      "scene=%s quality=%d frames=%zu median_ms=%.2f p95_ms=%.2f max_ms=%.2f | mean: update=%.2f physics=%.3f scene=%.2f "
      "upscale=%.2f map=%.2f ui=%.2f | cpu: median=%.2f main=%.2f scene=%.2f upscale=%.2f map=%.2f ui=%.2f | draw_calls=%d triangles=%zu allocs_per_frame=%.1f allocs=%ld rss_mib=%.1f peak_mib=%.1f "
      "split_frames=%zu split_median_ms=%.2f renderer=\"%s\"\n",
      scene, quality, s.size(), median, p95, max, Mean(split, &Sample::update), Mean(split, &Sample::physics), Mean(split, &Sample::scene),
      Mean(split, &Sample::upscale), Mean(split, &Sample::map), Mean(split, &Sample::ui), cpuMedian, Percentile(main, 0.5), Mean(split, &Sample::cpuScene),
      Mean(split, &Sample::cpuUpscale), Mean(split, &Sample::cpuMap), Mean(split, &Sample::cpuUi), stats.drawCalls, stats.triangles,
      s.empty() ? 0.0 : static_cast<double>(allocs) / static_cast<double>(s.size()), allocs, static_cast<double>(StatusKiB("VmRSS:")) / 1024.0,
      static_cast<double>(StatusKiB("VmHWM:")) / 1024.0, split.size(), Percentile(frames, 0.5), window.rendererName().c_str());
  std::fflush(stdout);
}

#endif

}  // namespace

int main(int argc, char** argv) {
  g_main = std::this_thread::get_id();
  int number = 25, frames = 180, onlyQuality = -1, cores = 0;  // the level by the player's number
  std::string picture, frameLog;
  for (int i = 1; i < argc; i += 2) {
    const bool hasValue = i + 1 < argc;
    if (hasValue && !std::strcmp(argv[i], "--level")) number = std::atoi(argv[i + 1]);
    else if (hasValue && !std::strcmp(argv[i], "--picture")) picture = argv[i + 1];
    else if (hasValue && !std::strcmp(argv[i], "--frame-log")) frameLog = argv[i + 1];
    else if (hasValue && !std::strcmp(argv[i], "--quality")) onlyQuality = std::atoi(argv[i + 1]);
    else if (hasValue && !std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
    else if (hasValue && !std::strcmp(argv[i], "--cores")) cores = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "bench_frame: unknown option or missing value: %s\n", argv[i]);
      return 2;
    }
  }
  if (number < 1) {
    std::fprintf(stderr, "bench_frame: --level %d: levels are numbered from 1\n", number);
    return 2;
  }
  const int level = number - 1;  // the saved index
  if (cores < 0 || cores > 1024) {
    std::fprintf(stderr, "bench_frame: --cores needs a count from 1, not %d\n", cores);
    return 2;
  }
  if (cores > 0) {
    // Before the GL context: llvmpipe reads its thread count when it starts.
    if (!KeepToCores(cores)) {
      std::fprintf(stderr, "bench_frame: cannot keep the program to %d processors\n", cores);
      return 2;
    }
    setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 1);
  }
#if FURROW_HAS_RENDER
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, &std::fclose);
  if (!frameLog.empty()) {
    log.reset(std::fopen(frameLog.c_str(), "w"));
    if (!log) {
      std::fprintf(stderr, "bench_frame: cannot write the frame log %s: %s\n", frameLog.c_str(), std::strerror(errno));
      return 2;
    }
    std::fprintf(log.get(), "quality frame ms cpu_ms triangles draw_calls kept_shadow_texels tiles_refilled tile_merges moving_casters allocs map_redrawn\n");
  }
  constexpr int kW = 1280, kH = 720;
  DiagnosticsSilence quiet;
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
  Run run{view, target, kW, kH};
  std::vector<int> qualities = {0, 1, 2, 3, 4, 5};
  if (onlyQuality >= 0) qualities = {onlyQuality};
  // The frames as the game runs them, and those timed layer by layer.
  std::vector<Sample> passes[2];
  for (std::vector<Sample>& p : passes) p.reserve(static_cast<size_t>(frames));

  // The main menu, as a player first sees it.
  {
    MemoryStore store;
    GameBootstrap game(store, {});
    game.world().SetDiagnostics(&quiet);
    game.world().SetScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
    if (!game.Start(scene::MainMenu, sink)) {
      std::fprintf(stderr, "bench_frame: cannot start the main menu: %s\n", sink.str().c_str());
      return 1;
    }
    HeadlessRunner runner(game.world());
    for (int f = 0; f < HeadlessRunner::FramesFor(2.0); ++f) runner.Step();
    for (const int quality : qualities) {
      game.services().SetQualityLevel(quality);
      view.renderer().SetQualityLevel(game.services().GetQualityLevel());
      long allocs = 0;
      const int menuFrames = std::max(1, frames / 2);
      for (std::vector<Sample>& p : passes) p.clear();
      for (int f = -10; f < 2 * menuFrames; ++f) {
        const int kind = f < 0 ? 0 : SplitFrame(f);
        view.SetMeasured(kind == 1);
        Sample s;
        const long a = Frame(run, game, runner, nullptr, 0, s);
        if (f >= 0) passes[kind].push_back(s), allocs += kind == 0 ? a : 0;
      }
      Print("menu", quality, passes[0], passes[1], view.renderer().stats(), allocs, window);
    }
  }

  MemoryStore store;
  store.SetInt(keys::SELECTEDLEVEL, level);
  store.SetInt(keys::TOTALUNLOCKEDLEVELS, 25);
  GameBootstrap game(store, {});
  game.world().SetDiagnostics(&quiet);
  game.world().SetScreenSize({static_cast<float>(kW), static_cast<float>(kH)});
  if (!game.Start(scene::Gameplay, sink)) {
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
  const GameplayManager* gm = GameplayManager::instance.Get();
  const GameObject* field = gm ? gm->Field.Get() : nullptr;
  if (!overField() || !field) {
    std::fprintf(stderr, "bench_frame: the automated player did not reach the field: %s\n", player->message().c_str());
    return 1;
  }
  const Vec3 middle = field->transform.position();

  for (const int quality : qualities) {
    game.services().SetQualityLevel(quality);
    view.renderer().SetQualityLevel(game.services().GetQualityLevel());
    long allocs = 0;
    for (std::vector<Sample>& p : passes) p.clear();
    for (int f = -10; f < 2 * frames; ++f) {  // ten frames to settle buffers at this level
      if (player->BeforeFrame(game.world()) != Autoplayer::Status::Playing) break;
      const int kind = f < 0 ? 0 : SplitFrame(f);
      view.SetMeasured(kind == 1);
      const float share = static_cast<float>(std::max(f, 0)) / static_cast<float>(2 * frames);
      Sample s;
      const long redraws = view.miniMap().redraws();
      const long a = Frame(run, game, runner, &middle, share, s);
      if (f >= 0) passes[kind].push_back(s), allocs += kind == 0 ? a : 0;
      if (log && f >= 0 && kind == 0) {
        const Renderer::Stats& st = view.renderer().stats();
        std::fprintf(log.get(), "%d %d %.2f %.2f %zu %d %ld %d %d %zu %ld %ld\n", quality, f, s.frame, s.cpuFrame, st.triangles, st.drawCalls,
                     st.staticShadowTexels, st.tilesRefilled, st.tileMerges, st.movingCasters, a, view.miniMap().redraws() - redraws);
      }
    }
    if (passes[0].empty() || passes[1].empty()) {
      std::fprintf(stderr, "bench_frame: the level ended before frames were measured\n");
      return 1;
    }
    Print("level", quality, passes[0], passes[1], view.renderer().stats(), allocs, window);
    if (log) std::fflush(log.get());
    if (!picture.empty()) {
      std::vector<uint8_t> pixels;
      OffscreenTarget::ReadPixels(kW, kH, pixels);
      const std::string path = picture + std::to_string(quality) + ".png";
      if (!PngWriter::Write(path, pixels, kW, kH, error)) std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
    }
  }
  return 0;
#else
  (void)level, (void)frames, (void)picture, (void)frameLog;
  std::fprintf(stderr, "bench_frame: this build has no renderer\n");
  return 77;
#endif
}
