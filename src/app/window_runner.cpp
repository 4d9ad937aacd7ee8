#include "app/window_runner.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>

#include "app/focus_pause.h"
#include "app/game_bootstrap.h"
#include "app/gamepad_mapping.h"
#include "app/window_runner_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/local_app_services.h"
#include "platform/store/sqlite_store.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/vehicle_dashboard.h"

#if FURROW_HAS_RENDER
#include <SDL.h>

#include "render/game_view.h"
#include "render/gl.h"
#include "render/gl_window.h"
#include "render/offscreen_target.h"
#include "render/png_writer.h"
#endif

namespace furrow {

std::filesystem::path WindowRunner::ScreenshotFolder() {
  try {
    return SqliteStore::DefaultPath().parent_path();
  } catch (const std::exception&) {
    return std::filesystem::current_path();
  }
}

#if FURROW_HAS_RENDER

namespace {

std::optional<Key> KeyFor(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return std::nullopt;
  }
}

int ButtonFor(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

std::filesystem::path NextScreenshotPath() {
  const std::filesystem::path folder = WindowRunner::ScreenshotFolder();
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path p = folder / (std::string("screenshot-") + stamp + ".png");
  for (int i = 2; std::filesystem::exists(p); ++i) p = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(i) + ".png");
  return p;
}

bool Up(const World& world, std::string_view name) {
  const GameObject* o = world.Find(name);
  return o && o->activeInHierarchy();
}

GamepadMapping::Screen ScreenOf(const World& world) {
  return {Up(world, "MissionStartInstructions"), Up(world, "PausePanel")};
}

// Presses the on-screen button a player would have tapped for a pad button or a key.
void Press(World& world, GamepadMapping::PadButton b) {
  const std::string_view name = GamepadMapping::ButtonFor(b, ScreenOf(world));
  if (name.empty()) return;
  if (Button* button = Button::Find(world, name)) button->Click();
}

// The plugged-in controllers; the first one drives.
class Gamepads {
 public:
  Gamepads() { started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
  ~Gamepads() {
    for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  void Added(int deviceIndex, std::ostream& out) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (SDL_GameController* p : pads_)
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) {
        SDL_GameControllerClose(c);  // already open (the start-up report and a hot-plug)
        return;
      }
    pads_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    out << "furrow: controller connected: " << (name ? name : "unnamed") << "\n";
  }
  void Removed(SDL_JoystickID id) {
    for (size_t i = 0; i < pads_.size(); ++i)
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) == id) {
        SDL_GameControllerClose(pads_[i]);
        pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  /// Hands the first pad's stick and triggers to `input`, or gives the axes back to the keys.
  void Feed(InputSystem& input) {
    GamepadMapping::Drive d;
    if (!pads_.empty()) {
      SDL_GameController* c = pads_.front();
      GamepadMapping::Analog a;
      a.leftX = GamepadMapping::FromRaw(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
      a.leftY = GamepadMapping::FromRaw(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
      a.leftTrigger = GamepadMapping::FromRaw(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
      a.rightTrigger = GamepadMapping::FromRaw(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
      d = GamepadMapping::Axes(a);
    }
    if (d.active) {
      input.SetAxisOverride("Horizontal", d.horizontal);
      input.SetAxisOverride("Vertical", d.vertical);
    } else if (driving_) {
      input.ClearAxisOverride("Horizontal");
      input.ClearAxisOverride("Vertical");
    }
    driving_ = d.active;
  }

 private:
  std::vector<SDL_GameController*> pads_;
  bool started_ = false;
  bool driving_ = false;
};

// Window points to drawable pixels (they differ on high-density screens).
struct PointScale {
  float x = 1, y = 1;
};

}  // namespace

int WindowRunner::Run(GameBootstrap& game, const std::string& firstScene, std::ostream& out, std::ostream& err) {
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
  if (!game.Start(firstScene, err)) return 1;

  Gamepads pads;
  InputSystem& input = game.input();
  World& world = game.world();
  std::vector<uint8_t> pixels;
  Uint64 last = SDL_GetPerformanceCounter();
  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running) {
    int dw = 0, dh = 0, ww = 0, wh = 0, wx = 0, wy = 0;
    window.DrawableSize(dw, dh);
    window.WindowGeometry(wx, wy, ww, wh);
    const PointScale ps{ww > 0 ? static_cast<float>(dw) / ww : 1.0f, wh > 0 ? static_cast<float>(dh) / wh : 1.0f};
    Canvas::screenSize = {static_cast<float>(dw), static_cast<float>(dh)};
    bool screenshot = false;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_F11) window.SetFullscreen(!window.fullscreen());
          else if (e.key.keysym.sym == SDLK_F1) view.ui().SetHelpShown(!view.ui().helpShown());
          else if (e.key.keysym.sym == SDLK_F12) screenshot = true;
          else if (auto k = KeyFor(e.key.keysym.sym)) input.KeyDown(*k);
          // The engine key and the pause button have keys of their own on a desktop.
          if (e.key.keysym.sym == SDLK_e) {
            if (Button* engine = Button::Find(world, VehicleDashboard::kEngineStartOperation)) engine->Click();
          } else if (e.key.keysym.sym == SDLK_ESCAPE) {
            Press(world, GamepadMapping::PadButton::Start);
          }
          break;
        case SDL_CONTROLLERDEVICEADDED: pads.Added(e.cdevice.which, out); break;
        case SDL_CONTROLLERDEVICEREMOVED: pads.Removed(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
          if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) Press(world, GamepadMapping::PadButton::A);
          else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) Press(world, GamepadMapping::PadButton::Start);
          break;
        case SDL_KEYUP:
          if (auto k = KeyFor(e.key.keysym.sym)) input.KeyUp(*k);
          break;
        case SDL_MOUSEMOTION:
          input.MouseMove(static_cast<float>(e.motion.xrel) * ps.x, static_cast<float>(e.motion.yrel) * ps.y);
          input.MouseAt(static_cast<float>(e.motion.x) * ps.x, static_cast<float>(e.motion.y) * ps.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          const int b = ButtonFor(e.button.button);
          const Vec2 at{static_cast<float>(e.button.x) * ps.x, static_cast<float>(e.button.y) * ps.y};
          input.MouseAt(at.x, at.y);
          if (b >= 0) input.MouseButton(b, down);
          if (b == 0) {
            if (EventSystem* es = EventSystem::current.Get()) {
              if (down) es->PointerDown(at);
              else es->PointerUp(at);
            }
          }
          break;
        }
        case SDL_MOUSEWHEEL: input.Scroll(static_cast<float>(e.wheel.y)); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          const float x = e.tfinger.x * static_cast<float>(dw), y = e.tfinger.y * static_cast<float>(dh);
          const int id = static_cast<int>(e.tfinger.fingerId % EventSystem::kMaxPointers);
          if (e.type == SDL_FINGERDOWN) input.TouchDown(id, x, y);
          else if (e.type == SDL_FINGERMOTION) input.TouchMove(id, x, y);
          else input.TouchUp(id, x, y);
          if (e.type != SDL_FINGERMOTION) {
            if (EventSystem* es = EventSystem::current.Get()) {
              if (e.type == SDL_FINGERDOWN) es->PointerDown({x, y}, id);
              else es->PointerUp({x, y}, id);
            }
          }
          break;
        }
        case SDL_WINDOWEVENT:
          // Keys held while the window lost focus would otherwise stay down.
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input.ReleaseAll();
            // A level left behind waits paused, as if the player had pressed its pause button.
            if (const SceneManager* scenes = world.GetSystem<SceneManager>())
              FocusPause::OnFocusLost(world, scenes->activeSceneName());
          }
          break;
        default: break;
      }
    }

    pads.Feed(input);

    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::min(static_cast<float>((now - last) * tick), kMaxFrameTime);
    last = now;
    world.Tick(dt);
    if (game.services().quitRequested()) running = false;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    view.renderer().SetQualityLevel(game.services().GetQualityLevel());
    view.Draw(world, dw, dh);
    if (screenshot) {
      OffscreenTarget::ReadPixels(dw, dh, pixels);
      const std::filesystem::path path = NextScreenshotPath();
      if (PngWriter::Write(path, pixels, dw, dh, error)) out << "furrow: saved " << path.string() << "\n";
      else err << "furrow: screenshot: " << error << "\n";
    }
    window.Swap();
  }

  settings.fullscreen = window.fullscreen();
  if (!settings.fullscreen) {
    int wx = 0, wy = 0, ww = 0, wh = 0;
    window.WindowGeometry(wx, wy, ww, wh);
    settings.x = wx;
    settings.y = wy;
    settings.width = std::clamp(ww, WindowRunnerSettings::kMinWidth, WindowRunnerSettings::kMaxSide);
    settings.height = std::clamp(wh, WindowRunnerSettings::kMinHeight, WindowRunnerSettings::kMaxSide);
  }
  settings.Save(settingsPath, err);
  return 0;
}

#else

int WindowRunner::Run(GameBootstrap&, const std::string&, std::ostream&, std::ostream& err) {
  err << "furrow: this build has no window runner\n";
  return kNoWindow;
}

#endif

}  // namespace furrow
