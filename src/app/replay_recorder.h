#pragma once
// Writes a replay while a run plays: the InputSystem hands over every frame's events, the store
// reports its writes, and whatever a driver changed between two frames (a store write, a scene it
// started, the time scale, the screen size) is written where it happened. The body goes to
// FILE.part as the run goes, so a long run keeps nothing in memory and allocates nothing per
// frame; Finish puts the header (start values, frame count, checksum) in front of it as FILE.
//
// A small world system added last tells when each frame has ended (after the scene manager's
// take-over), so a scene the game loads inside a frame is told apart from one a driver starts.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "app/replay_file.h"
#include "platform/core/vec2.h"

namespace furrow {

class InputSystem;
class ReplayStore;
class SceneManager;
class World;

class ReplayRecorder {
 public:
  ReplayRecorder(World& world, InputSystem& input, SceneManager& scenes, ReplayStore& store,
                 std::filesystem::path file, bool testScenes);
  /// Unhooks from the world, the input and the store.
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Starts recording; false, with why, when FILE.part cannot be written.
  bool Begin(std::string& why);
  /// Ends the recording and writes FILE with the state `checksum` the run ended with; false,
  /// with why, when it cannot be written.
  bool Finish(const std::string& checksum, std::string& why);
  /// Frames recorded so far.
  int frames() const { return frames_; }

 private:
  class FrameEnd;
  friend class FrameEnd;

  void OnFrameInput(std::span<const InputEvent> events);
  void OnFrameEnd();
  void OnStoreWrite(std::string_view key, int32_t value);
  /// Writes what a driver changed since the last frame ended.
  void NoteBetweenFrames();

  InputSystem& input_;
  SceneManager& scenes_;
  ReplayStore& store_;
  std::filesystem::path file_, part_;
  bool testScenes_;
  std::ofstream body_;
  bool recording_ = false;
  FrameEnd* frameEnd_ = nullptr;  // owned by the world
  bool frameOpen_ = false;
  int frames_ = 0;
  int seenLoads_ = 0;
  float timeScale_ = 1.0f;
  Vec2 screen_;
  ReplayStep step_;  // reused, so writing a step allocates nothing
};

}  // namespace furrow
