/*
 * Opens the window, starts the game unless a frame source drives it, and then loops until
 * something ends the run. Each pass reads the window's size, hands events to the translator,
 * measures the time step, ticks the world, draws it and swaps. A frame source takes the place of
 * both the player's input and the measured time, while the window's own keys go on working. After
 * the loop the window's state is saved for the next run.
 */
#include "app/window_runner.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>
#include <ostream>

#include "app/focus_pause.h"
#include "app/game_bootstrap.h"
#include "app/window_runner_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/local_app_services.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/canvas.h"

#if FURROW_HAS_RENDER
#include <SDL.h>

#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_input_translator.h"

#include "render/game_view.h"
#include "render/gl.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/png_writer.h"
#endif

namespace furrow {

std::filesystem::path WindowRunner::ScreenshotFolder() {
  try {
    // Finding the store's folder can throw; pictures then go to the current folder.
    return SqliteStore::DefaultPath().parent_path();
  } catch (const std::exception&) {
    return std::filesystem::current_path();
  }
}

#if FURROW_HAS_RENDER

namespace {

std::filesystem::path NextScreenshotPath() {
  const std::filesystem::path folder = WindowRunner::ScreenshotFolder();
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path p = folder / (std::string("screenshot-") + stamp + ".png");
  // The stamp is only good to a second, so a second picture within it gets -2, the next -3, and no
  // existing file is overwritten.
  for (int i = 2; std::filesystem::exists(p); ++i) p = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(i) + ".png");
  return p;
}

// The window's own keys, which act on the window and not on the game.
bool IsWindowKey(const SDL_Event& e, SDL_Keycode& key) {
  // Repeats are ignored, or holding F11 would switch fullscreen back and forth. For any other
  // fresh key press, key is filled in even when the result is false.
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  key = e.key.keysym.sym;
  return key == SDLK_F1 || key == SDLK_F11 || key == SDLK_F12;
}

}  // namespace

int WindowRunner::Run(GameBootstrap& game, const std::string& firstScene, std::ostream& out, std::ostream& err,
                      const FrameSource& source) {
  const std::filesystem::path settingsPath = WindowRunnerSettings::DefaultPath();
  WindowRunnerSettings settings = WindowRunnerSettings::Load(settingsPath, err);

  GlWindow window;
  GlWindow::Options wo;
  wo.width = settings.width;
  wo.height = settings.height;
  wo.x = settings.x;
  wo.y = settings.y;
  wo.fullscreen = settings.fullscreen;
  std::string error;
  if (!window.Open(wo, error)) {
    err << "furrow: " << error << "\n";
    return kNoWindow;
  }
  GameView view(&err);
  if (!view.Init(error)) {
    err << "furrow: cannot draw with " << window.rendererName() << ": " << error << "\n";
    return kNoWindow;
  }
  // A window run is heard; headless runs keep the silent backend. Without a device the backend
  // says so once and stays quiet.
  if (AudioSystem* audio = game.world().GetSystem<AudioSystem>()) audio->SetBackend(std::make_unique<OpenALAudioBackend>());
  const bool replaying = static_cast<bool>(source);
  // The game starts only once the window and the renderer work, so a failure there leaves it
  // untouched. A replay brings its own scene starts.
  if (!replaying && !game.Start(firstScene, err)) return 1;

  SdlGamepads pads(&out);
  SdlInputTranslator translator(game.input(), &pads);
  World& world = game.world();
  std::vector<uint8_t> pixels;
  // The clock is first read after the start, so loading time does not count towards the first
  // frame.
  Uint64 last = SDL_GetPerformanceCounter();
  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running) {
    // Read anew each pass because the window can be resized. The drawable size is in pixels and
    // can differ from the window's size on dense displays, so the translator gets both.
    int dw = 0, dh = 0, ww = 0, wh = 0, wx = 0, wy = 0;
    window.DrawableSize(dw, dh);
    window.WindowGeometry(wx, wy, ww, wh);
    translator.SetWindowSize(ww, wh, dw, dh);
    // A replay lays the screen out at the size it was recorded at (its own steps set it).
    if (!replaying) world.SetScreenSize({static_cast<float>(dw), static_cast<float>(dh)});
    bool screenshot = false;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // The current pass is still finished, drawing included, before the loop ends.
      if (e.type == SDL_QUIT) running = false;
      if (!replaying) translator.Translate(e);
      SDL_Keycode key = 0;
      if (IsWindowKey(e, key)) {
        if (key == SDLK_F11) window.SetFullscreen(!window.fullscreen());
        else if (key == SDLK_F1) view.ui().SetHelpShown(!view.ui().helpShown());
        else screenshot = true;
      }
      if (!replaying && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A level left behind waits paused, as if the player had pressed its pause button.
        if (const SceneManager* scenes = world.GetSystem<SceneManager>())
          FocusPause::OnFocusLost(world, scenes->activeSceneName());
      }
    }
    translator.EndEvents();

    const Uint64 now = SDL_GetPerformanceCounter();
    // After a stall of 2 seconds the game gets 0.1; the rest is dropped, not caught up later.
    float dt = std::min(static_cast<float>((now - last) * tick), kMaxFrameTime);
    last = now;
    // The source may replace the measured step. When it has nothing left, the loop ends before
    // another tick or draw, but the settings are still saved.
    if (replaying && !source(dt)) break;
    world.Tick(dt);
    if (game.services().quitRequested()) running = false;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    view.renderer().SetQualityLevel(game.services().GetQualityLevel());
    view.Draw(world, dw, dh);
    // Read before the swap, as the back buffer's content is undefined after it.
    if (screenshot) {
      OffscreenTarget::ReadPixels(dw, dh, pixels);
      const std::filesystem::path path = NextScreenshotPath();
      if (PngWriter::Write(path, pixels, dw, dh, error)) out << "furrow: saved " << path.string() << "\n";
      else err << "furrow: screenshot: " << error << "\n";
    }
    window.Swap();
  }

  settings.fullscreen = window.fullscreen();
  // While fullscreen, the size and place are left as loaded, so the next windowed run does not
  // open at the size of the whole screen.
  if (!settings.fullscreen) {
    int wx = 0, wy = 0, ww = 0, wh = 0;
    window.WindowGeometry(wx, wy, ww, wh);
    settings.x = wx;
    settings.y = wy;
    // Clamped to the range that Load accepts; a size outside it would be reported and ignored at
    // the next start.
    settings.width = std::clamp(ww, WindowRunnerSettings::kMinWidth, WindowRunnerSettings::kMaxSide);
    settings.height = std::clamp(wh, WindowRunnerSettings::kMinHeight, WindowRunnerSettings::kMaxSide);
  }
  settings.Save(settingsPath, err);
  return 0;
}

#else

// Stands in when the program is built without rendering, so callers need no condition of their
// own.
int WindowRunner::Run(GameBootstrap&, const std::string&, std::ostream&, std::ostream& err, const FrameSource&) {
  err << "furrow: this build has no window runner\n";
  return kNoWindow;
}

#endif

}  // namespace furrow
