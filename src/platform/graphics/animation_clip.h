#pragma once
// A keyframed motion of one transform: local position, local rotation (Euler degrees, blended
// per angle so a key can spin a full turn) and local scale, linearly blended between keys.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace furrow {

/// One pose at a time in the clip.
struct AnimationKey {
  float time = 0.0f;
  Vec3 position{};
  /// Euler angles in degrees (z, then x, then y).
  Vec3 rotation{};
  Vec3 scale{1, 1, 1};
};

/// A sampled pose.
struct AnimationPose {
  Vec3 position{};
  Vec3 rotation{};
  Vec3 scale{1, 1, 1};
};

class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, bool looping = false) : name(std::move(clipName)), loop(looping) {}

  /// Name used by transitions and Animator::Play.
  std::string name;
  /// Keys in time order (AddKey keeps them so).
  std::vector<AnimationKey> keys;
  /// Starts over at its end; a looping clip never fires onEnd.
  bool loop = false;
  /// Which parts of the transform the clip drives; the others are left alone.
  bool animatePosition = true;
  bool animateRotation = true;
  bool animateScale = true;
  /// Called once when a non-looping clip reaches its end (again only after the clip restarts).
  std::function<void()> onEnd;

  /// Adds a key, keeping the keys in time order. Returns the clip for chaining.
  AnimationClip& AddKey(const AnimationKey& key);
  /// Time of the last key (0 without keys).
  float length() const;
  /// Pose at `time` (clamped to the clip). `hint` speeds up forward playback: pass the same
  /// variable every frame. A clip without keys gives the rest pose.
  AnimationPose Sample(float time, size_t* hint = nullptr) const;
};

}  // namespace furrow
