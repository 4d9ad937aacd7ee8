/*
 * Plays one clip at a time and switches when a bool parameter matches a transition. Clips and
 * parameters are referred to by index, with kAny meaning not found or, as a transition's source,
 * any clip. OnEnable resets the parameters and enters the default clip; from then on Update picks
 * a transition, advances time_ and hands the pose on through ApplyCurrent.
 */
#include "platform/graphics/animator.h"

#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

AnimationClip& Animator::AddClip(AnimationClip clip) {
  // Each clip has its own allocation, so the returned reference survives growth of the vector.
  clips_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
  return *clips_.back();
}

size_t Animator::FindClipIndex(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i]->name == name) return i;
  return kAny;
}

AnimationClip* Animator::FindClip(std::string_view name) {
  size_t i = FindClipIndex(name);
  return i == kAny ? nullptr : clips_[i].get();
}

bool Animator::SetDefaultClip(std::string_view name) {
  size_t i = FindClipIndex(name);
  if (i == kAny) return false;
  defaultClip_ = i;
  return true;
}

size_t Animator::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return i;
  return kAny;
}

// An unknown name is added as false, so SetBool and AddTransition work without a prior
// AddParameter.
size_t Animator::ParameterIndex(std::string_view name) {
  size_t i = FindParameter(name);
  if (i != kAny) return i;
  parameters_.push_back({std::string(name), false, false});
  return parameters_.size() - 1;
}

void Animator::AddParameter(std::string_view name, bool defaultValue) {
  Parameter& p = parameters_[ParameterIndex(name)];
  p.defaultValue = p.value = defaultValue;
}

bool Animator::AddTransition(std::string_view parameter, bool value, std::string_view to, std::string_view from) {
  const size_t toIndex = FindClipIndex(to);
  // An empty source means any clip, so only a given name that is not found counts as an error
  // below.
  const size_t fromIndex = from.empty() ? kAny : FindClipIndex(from);
  if (toIndex == kAny || (!from.empty() && fromIndex == kAny)) {
    std::string_view missing = toIndex == kAny ? to : from;
    std::fprintf(stderr, "animator on \"%s\": no clip named \"%.*s\" for the transition on \"%.*s\"\n",
                 gameObject() ? gameObject()->name.c_str() : "?", static_cast<int>(missing.size()), missing.data(),
                 static_cast<int>(parameter.size()), parameter.data());
    return false;
  }
  transitions_.push_back({ParameterIndex(parameter), value, toIndex, fromIndex});
  return true;
}

void Animator::SetBool(std::string_view name, bool value) { parameters_[ParameterIndex(name)].value = value; }

bool Animator::GetBool(std::string_view name) const {
  size_t i = FindParameter(name);
  return i != kAny && parameters_[i].value;
}

bool Animator::Play(std::string_view clipName) {
  size_t i = FindClipIndex(clipName);
  if (i == kAny) return false;
  Enter(i);
  ApplyCurrent();
  return true;
}

std::string_view Animator::currentClip() const {
  return current_ < clips_.size() ? std::string_view(clips_[current_]->name) : std::string_view{};
}

void Animator::Enter(size_t clip) {
  current_ = clip;
  time_ = 0.0f;
  hint_ = 0;
  endFired_ = false;
}

void Animator::ApplyCurrent() {
  const AnimationClip& clip = *clips_[current_];
  if (clip.keys.empty()) return;
  const AnimationPose pose = clip.Sample(time_, &hint_);
  // The callback takes over completely: the transform is left alone and the animate flags are not
  // consulted.
  if (applyPose) {
    applyPose(pose);
    return;
  }
  Transform& t = transform();
  if (clip.animatePosition) t.SetLocalPosition(pose.position);
  if (clip.animateRotation) t.SetLocalRotation(Quat::Euler(pose.rotation));
  if (clip.animateScale) t.SetLocalScale(pose.scale);
}

void Animator::OnEnable() {
  for (Parameter& p : parameters_) p.value = p.defaultValue;
  current_ = kAny;
  if (clips_.empty()) return;
  // A default index outside the list falls back to the first clip.
  Enter(defaultClip_ < clips_.size() ? defaultClip_ : 0);
  ApplyCurrent();
}

void Animator::Update() {
  const float dt = world().time().deltaTime * speed;
  if (dt <= 0.0f || current_ >= clips_.size()) return;  // stands still while the game is paused

  for (const Transition& tr : transitions_) {
    // Skipping the current clip matters: a parameter that stays set would otherwise restart it
    // every frame. The first match in the order added wins.
    if (parameters_[tr.parameter].value != tr.value || tr.to == current_) continue;
    if (tr.from != kAny && tr.from != current_) continue;
    Enter(tr.to);
    break;
  }

  const AnimationClip& clip = *clips_[current_];
  const float len = clip.length();
  if (clip.loop) {
    time_ += dt;
    if (len > 0.0f && time_ >= len) {
      // With a length of 2, time_ 1.9 plus dt 0.3 gives 2.2 and wraps to 0.2. The key search then
      // starts from the front again.
      time_ = std::fmod(time_, len);
      hint_ = 0;
    } else if (len <= 0.0f) {
      time_ = 0.0f;
    }
    ApplyCurrent();
    return;
  }
  if (endFired_) return;  // finished: holds its last pose without touching the transform
  // Clamping shows the last key's pose exactly and lets the test below recognise the end.
  time_ = std::min(time_ + dt, len);
  ApplyCurrent();
  if (time_ < len) return;
  // Set before the call, so a Play inside onEnd can clear it through Enter and the new clip runs.
  endFired_ = true;
  if (clip.onEnd) {
    // A copy: the event may hide, disable or even destroy this animator.
    std::function<void()> onEnd = clip.onEnd;
    onEnd();
  }
}

}  // namespace furrow
