/*
 * Takes one picture of the game without showing a window: a hidden GL window gives the context,
 * the game runs headless, and a single draw at the end goes to an offscreen target, is read back
 * and written as a PNG. The game advances either through the script or by a fixed number of
 * frames, never both. The order matters: context, then target and view, then screen size, then the
 * run, then the draw. Each step that fails returns at once with its own status, so no picture is
 * written after a failed run.
 */
#include "app/screenshot_runner.h"

#include <chrono>
#include <ostream>

#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/script_runner.h"
#include "platform/core/world.h"
#include "platform/services/local_app_services.h"
#include "platform/ui/canvas.h"

#if FURROW_HAS_RENDER
#include "render/game_view.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/png_writer.h"
#endif

namespace furrow {

int ScreenshotRunner::Run(GameBootstrap& game, HeadlessRunner& runner, const std::vector<ScriptCommand>* script,
                          const Options& options, std::ostream& out, std::ostream& err) {
#if FURROW_HAS_RENDER
  // The context first: without one there is no point in running the game.
  GlWindow window;
  // The local objects are destroyed in reverse order, so the view and the target go before the
  // window whose context they were set up in. Keep the window declared first.
  GlWindow::Options wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.hidden = true;
  wo.resizable = false;
  wo.vsync = false;
  std::string error;
  if (!window.Open(wo, error)) {
    err << "furrow: --screenshot needs an OpenGL 3.3 context (a display, or Xvfb): " << error << "\n";
    return kNoContext;
  }
  OffscreenTarget target;
  GameView view(&err);
  // The view is set up only once the target exists; `error` holds the reason of whichever of the
  // two failed.
  if (!target.Create(options.width, options.height, error) || !view.Init(error)) {
    err << "furrow: cannot set up drawing on " << window.rendererName() << ": " << error << "\n";
    return kNoContext;
  }

  // Lay the UI out for the picture's size, as the window would.
  game.world().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  // A script replaces the frame count: options.frames is not used then. A failing script ends here
  // with its own status, before anything is drawn.
  if (script) {
    ScriptRunner runScript(game, runner, options.firstScene, out, err);
    if (const int status = runScript.Run(*script); status != ScriptRunner::kPassed) return status;
  } else {
    if (!game.Start(options.firstScene, err)) return 1;
    runner.Run(options.frames);
  }

  // Bind comes before the draw and the read: ReadPixels is static and is handed just a size, so it
  // depends on what is bound.
  target.Bind();
  // Read after the run, so the picture is drawn at the quality level the game ended with.
  view.renderer().SetQualityLevel(game.services().GetQualityLevel());
  const auto start = std::chrono::steady_clock::now();
  view.Draw(game.world(), options.width, options.height);
  std::vector<uint8_t> pixels;
  OffscreenTarget::ReadPixels(options.width, options.height, pixels);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!PngWriter::Write(options.path, pixels, options.width, options.height, error)) {
    err << "furrow: --screenshot: " << error << "\n";
    return 1;
  }
  const Renderer::Stats& s = view.renderer().stats();
  out << "furrow: saved a " << options.width << " x " << options.height << " picture to " << options.path << " ("
      << s.instances << " meshes in " << s.drawCalls << " draws (" << s.culled << " out of view), " << s.particles
      << " particles, "
      << view.ui().elementsDrawn() << " UI elements, " << ms << " ms on " << window.rendererName() << ")\n";
  return 0;
#else
  (void)game, (void)runner, (void)script, (void)options, (void)out;
  // Returns 1 and not kNoContext, so a test that skips on kNoContext does not skip on a build
  // without the renderer.
  err << "furrow: --screenshot needs the window renderer, which this build does not have\n";
  return 1;
#endif
}

}  // namespace furrow
