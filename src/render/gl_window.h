#pragma once
// An SDL window with an OpenGL 3.3 core context, shown (the game) or hidden (screenshots,
// which draw into an offscreen target and only need the context).

#include <string>

struct SDL_Window;

namespace furrow {

class GlWindow {
 public:
  struct Options {
    std::string title = "Furrow";
    int width = 1280;
    int height = 720;
    /// Position on the desktop; negative lets the system choose.
    int x = -1;
    int y = -1;
    bool hidden = false;
    bool resizable = true;
    bool fullscreen = false;
    /// Wait for the display's refresh on Swap.
    bool vsync = true;
  };

  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  /// Starts SDL's video, opens the window and makes its context current. False with the reason.
  bool Open(const Options& options, std::string& error);
  SDL_Window* window() const { return window_; }
  /// Shows the frame drawn into the window.
  void Swap();
  /// Desktop-sized borderless fullscreen, or back to the window.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  /// Size of the drawing surface in pixels.
  void DrawableSize(int& width, int& height) const;
  /// Size and position of the window (in windowed mode).
  void WindowGeometry(int& x, int& y, int& width, int& height) const;
  /// The GL renderer's name ("llvmpipe ...").
  std::string rendererName() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
};

}  // namespace furrow
