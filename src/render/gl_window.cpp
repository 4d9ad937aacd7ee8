/*
 * Owns an SDL window and its OpenGL context from Open to destruction. Open starts the video
 * system, creates the window, then makes the context current, recording each step in a member so
 * that the destructor can undo just what succeeded. The other methods use the window directly, so
 * they need a successful Open first.
 */
#include "render/gl_window.h"

#include <SDL.h>

#include "render/gl.h"

namespace furrow {

GlWindow::~GlWindow() {
  // Teardown runs in reverse order of creation, as the context depends on the window and both on
  // the video system.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::Open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth: the scene is drawn into a target of its own (SceneTarget) and the window only
  // takes the finished picture and the UI, which a software rasterizer then copies much faster.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A negative coordinate means centred on that axis: x = -1, y = 40 centres across and puts the
  // top at 40.
  const int x = options.x >= 0 ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = options.y >= 0 ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return true;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::SetFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

// The desktop flag contains SDL's plain fullscreen bit, so a non-zero result covers either kind of
// fullscreen.
bool GlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// This size is in pixels, as glViewport expects, while WindowGeometry reports window coordinates.
void GlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::WindowGeometry(int& x, int& y, int& width, int& height) const {
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
}

std::string GlWindow::rendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  // glGetString gives null when no context is current, and a std::string must not be built from
  // null.
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}

}  // namespace furrow
