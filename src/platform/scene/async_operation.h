#pragma once
// The progress of one scene load, polled once a frame by whoever asked for it.

#include <string>

namespace furrow {

class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  /// 0 when asked, up to 0.9 while the scene is built in slices (exactly 0.9 once all are
  /// built, at once for a scene with none), 1 once it has replaced the
  /// old one. A failed load stays where it stopped.
  float progress() const { return progress_; }
  /// The load has finished: the new scene is active (or the load failed).
  bool isDone() const { return done_; }
  /// When false the load stops at 0.9 and waits; setting it true lets the scene take over.
  bool allowSceneActivation = true;
  /// The scene asked for.
  const std::string& sceneName() const { return sceneName_; }
  /// The load was refused (unknown scene) or its builder threw; nothing changed then.
  bool failed() const { return !error_.empty(); }
  /// Why it failed; empty when it did not.
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::string error_;
  float progress_ = 0.0f;
  bool done_ = false;
};

}  // namespace furrow
