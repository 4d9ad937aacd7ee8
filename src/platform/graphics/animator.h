#pragma once
// Plays keyframed clips on its object's transform, chosen by boolean parameters: a default clip,
// and transitions "when parameter P is V, go to clip C" (optionally only from one clip). Runs in
// game time, so it stands still at time scale 0. Each time it becomes enabled it starts over from
// the default clip with its parameters back to their defaults.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/graphics/animation_clip.h"

namespace furrow {

class Animator : public Behaviour {
 public:
  /// Adds a clip; the first clip added is the default. Returns the stored clip (it stays put).
  AnimationClip& AddClip(AnimationClip clip);
  /// Makes the named clip the one played on enable. False when there is no such clip.
  bool SetDefaultClip(std::string_view name);
  /// The clip of that name, or nullptr.
  AnimationClip* FindClip(std::string_view name);
  /// Declares a parameter with its default (a parameter first set by SetBool defaults to false).
  void AddParameter(std::string_view name, bool defaultValue = false);
  /// While `parameter` equals `value`, and the current clip is `from` (any clip when empty), switch
  /// to clip `to`. The first transition that applies wins. False, with a message on stderr, when
  /// a clip name is unknown.
  bool AddTransition(std::string_view parameter, bool value, std::string_view to, std::string_view from = {});

  /// Sets a boolean parameter (declaring it when new).
  void SetBool(std::string_view name, bool value);
  /// A parameter's value; false when it was never declared or set.
  bool GetBool(std::string_view name) const;

  /// Switches to a clip now, from its start. False when there is no such clip.
  bool Play(std::string_view clipName);
  /// Name of the clip playing, or empty.
  std::string_view currentClip() const;
  /// Seconds into the current clip.
  float clipTime() const { return time_; }
  /// Playback rate multiplier.
  float speed = 1.0f;
  /// Instead of moving the transform, hand each pose here (a UI element moves its own rect).
  std::function<void(const AnimationPose&)> applyPose;

  void OnEnable() override;
  void Update() override;

 private:
  struct Parameter {
    std::string name;
    bool value = false;
    bool defaultValue = false;
  };
  struct Transition {
    size_t parameter;
    bool value;
    size_t to;
    size_t from;  // kAny for any clip
  };
  static constexpr size_t kAny = static_cast<size_t>(-1);

  size_t FindClipIndex(std::string_view name) const;
  size_t FindParameter(std::string_view name) const;
  size_t ParameterIndex(std::string_view name);
  void Enter(size_t clip);
  void ApplyCurrent();

  std::vector<std::unique_ptr<AnimationClip>> clips_;
  std::vector<Parameter> parameters_;
  std::vector<Transition> transitions_;
  size_t defaultClip_ = 0;
  size_t current_ = kAny;
  size_t hint_ = 0;
  float time_ = 0.0f;
  bool endFired_ = false;
};

}  // namespace furrow
