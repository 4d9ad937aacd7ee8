/*
 * Collects input between frames and turns it into a stable per-frame state. Feeding methods either
 * queue an event (keys, buttons, fingers) or update a pending value (pointer, scroll, pad axes),
 * and log it when a recorder is set. BeginFrame hands that log to the recorder, then Step clears
 * the last frame's edges, applies the queue and publishes the pending values. An input changes
 * state at most once per frame; further changes wait in the queue, so a quick tap is still seen as
 * a press and then a release. Axis overrides skip this path and act at once.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace furrow {

namespace {
// Reserved up front so frames with up to this many events need no allocation; the lists still grow
// beyond it.
constexpr size_t kEventCapacity = 256;

// Moves a smoothed key axis towards `target`: snaps through zero when reversing.
float Smooth(float value, float target, float dt) {
  // Going from -0.6 towards 1 restarts at 0, so a reversal does not first have to unwind the old
  // direction. The min and max stop a long frame from overshooting the target.
  if (target != 0.0f) {
    if (value * target < 0.0f) value = 0.0f;
    float step = InputSystem::kAxisSensitivity * dt;
    return target > value ? std::min(value + step, target) : std::max(value - step, target);
  }
  float step = InputSystem::kAxisGravity * dt;
  return value > 0.0f ? std::max(value - step, 0.0f) : std::min(value + step, 0.0f);
}
}  // namespace

// The three touch kinds share a group because they concern the same finger, so a move cannot
// overtake a waiting touch-down. Separate groups keep key 1 and button 1 from blocking each other.
bool InputSystem::SameInput(const Event& a, const Event& b) {
  auto group = [](EventKind k) {
    return k == EventKind::Key ? 0 : k == EventKind::Button ? 1 : k == EventKind::PadButton ? 3 : 2;
  };
  return group(a.kind) == group(b.kind) && a.code == b.code;
}

InputSystem::InputSystem() {
  events_.reserve(kEventCapacity);
  deferred_.reserve(kEventCapacity);
  touches_.reserve(kMaxTouches);
  fed_.reserve(kEventCapacity);
}

InputSystem::~InputSystem() = default;

void InputSystem::Log(const InputEvent& e) {
  if (recorder_) fed_.push_back(e);
}

void InputSystem::KeyDown(Key key) {
  // Codes are checked before queueing because Apply indexes its arrays with them unchecked.
  if (Index(key) >= kKeyCount) return;
  events_.push_back({EventKind::Key, static_cast<int>(key), true, 0, 0});
  Log(events_.back());
}

void InputSystem::KeyUp(Key key) {
  if (Index(key) >= kKeyCount) return;
  events_.push_back({EventKind::Key, static_cast<int>(key), false, 0, 0});
  Log(events_.back());
}

void InputSystem::MouseMove(float dx, float dy) {
  // Movement adds up until the next Step, whereas in MouseAt the last position wins.
  pendingDx_ += dx;
  pendingDy_ += dy;
  Log({EventKind::MouseMove, 0, false, dx, dy});
}

void InputSystem::MouseAt(float x, float y) {
  pendingPosX_ = x;
  pendingPosY_ = y;
  Log({EventKind::MouseAt, 0, false, x, y});
}

void InputSystem::MouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  events_.push_back({EventKind::Button, button, down, 0, 0});
  Log(events_.back());
}

void InputSystem::Scroll(float notches) {
  pendingScroll_ += notches;
  Log({EventKind::Scroll, 0, false, notches, 0});
}

void InputSystem::TouchDown(int fingerId, float x, float y) {
  events_.push_back({EventKind::TouchDown, fingerId, true, x, y});
  Log(events_.back());
}

void InputSystem::TouchMove(int fingerId, float x, float y) {
  events_.push_back({EventKind::TouchMove, fingerId, true, x, y});
  Log(events_.back());
}

void InputSystem::TouchUp(int fingerId, float x, float y) {
  events_.push_back({EventKind::TouchUp, fingerId, false, x, y});
  Log(events_.back());
}

void InputSystem::PadButtonEvent(PadButton b, bool down) {
  if (PadIndex(b) >= kPadButtonCount) return;
  events_.push_back({EventKind::PadButton, static_cast<int>(b), down, 0, 0});
  Log(events_.back());
}

void InputSystem::SetPadAxis(PadAxis a, float value) {
  const auto i = static_cast<size_t>(a);
  // NaN would pass through clamp, so non-finite values are refused here. The log receives the
  // clamped value.
  if (i >= kPadAxisCount || !std::isfinite(value)) return;
  pendingPadAxes_[i] = std::clamp(value, -1.0f, 1.0f);
  Log({EventKind::PadAxis, static_cast<int>(a), false, pendingPadAxes_[i], 0});
}

void InputSystem::SetPadConnected(bool connected, bool hasTilt) {
  padConnected_ = connected;
  padHasTilt_ = connected && hasTilt;
  Log({EventKind::PadConnected, hasTilt ? 1 : 0, connected, 0, 0});
  // A pad that goes away sends no releases, so they are made here for the buttons held as of the
  // last Step. They go through the queue and show up as normal up edges.
  if (!connected) {
    for (size_t i = 0; i < kPadButtonCount; ++i)
      if (pad_[i].held) PadButtonEvent(static_cast<PadButton>(i), false);
    for (size_t i = 0; i < kPadAxisCount; ++i)
      if (pendingPadAxes_[i] != 0.0f) SetPadAxis(static_cast<PadAxis>(i), 0.0f);
  }
}

void InputSystem::SetRecorder(std::function<void(std::span<const InputEvent>, float)> recorder) {
  recorder_ = std::move(recorder);
  // Events logged for the previous recorder must not reach the new one.
  fed_.clear();
}

// Replays an event through the same methods live input uses, so it gets the same checks and is
// logged again if a recorder is set.
void InputSystem::Feed(const InputEvent& e) {
  switch (e.kind) {
    case EventKind::Key: e.down ? KeyDown(static_cast<Key>(e.code)) : KeyUp(static_cast<Key>(e.code)); break;
    case EventKind::Button: MouseButton(e.code, e.down); break;
    case EventKind::TouchDown: TouchDown(e.code, e.x, e.y); break;
    case EventKind::TouchMove: TouchMove(e.code, e.x, e.y); break;
    case EventKind::TouchUp: TouchUp(e.code, e.x, e.y); break;
    case EventKind::PadButton: PadButtonEvent(static_cast<PadButton>(e.code), e.down); break;
    case EventKind::PadAxis: SetPadAxis(static_cast<PadAxis>(e.code), e.x); break;
    case EventKind::PadConnected: SetPadConnected(e.down, e.code != 0); break;
    case EventKind::MouseMove: MouseMove(e.x, e.y); break;
    case EventKind::MouseAt: MouseAt(e.x, e.y); break;
    case EventKind::Scroll: Scroll(e.x); break;
    case EventKind::AxisOverride:
      // The code indexes kAxisNames, so it is checked first; an out-of-range one is ignored.
      if (e.code >= 0 && e.code < static_cast<int>(Axis::Count)) {
        const std::string_view name = kAxisNames[static_cast<size_t>(e.code)];
        if (e.down) SetAxisOverride(name, e.x);
        else ClearAxisOverride(name);
      }
      break;
  }
}

std::optional<InputSystem::Axis> InputSystem::AxisFromName(std::string_view name) {
  for (size_t i = 0; i < kAxisNames.size(); ++i)
    if (kAxisNames[i] == name) return static_cast<Axis>(i);
  return std::nullopt;
}

bool InputSystem::SetAxisOverride(std::string_view name, float value) {
  auto a = AxisFromName(name);
  if (!a) {
    std::fprintf(stderr, "input: no axis named \"%.*s\" to override\n", static_cast<int>(name.size()), name.data());
    return false;
  }
  overrides_[static_cast<size_t>(*a)] = value;
  Log({EventKind::AxisOverride, static_cast<int>(*a), true, value, 0});
  return true;
}

void InputSystem::ClearAxisOverride(std::string_view name) {
  if (auto a = AxisFromName(name)) {
    // Clearing an axis that has no override changes nothing and is not logged.
    if (!overrides_[static_cast<size_t>(*a)]) return;
    overrides_[static_cast<size_t>(*a)].reset();
    Log({EventKind::AxisOverride, static_cast<int>(*a), false, 0, 0});
  }
}

// Queues releases instead of wiping the state, so game code sees the up edges after the next Step.
// TouchUp adds to events_ and leaves touches_ alone, which keeps the loop over it valid.
void InputSystem::ReleaseAll() {
  for (size_t i = 0; i < kKeyCount; ++i)
    if (keys_[i].held) KeyUp(static_cast<Key>(i));
  for (int b = 0; b < kMouseButtons; ++b)
    if (buttons_[b].held) MouseButton(b, false);
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) TouchUp(t.fingerId, t.x, t.y);
  for (size_t i = 0; i < kPadButtonCount; ++i)
    if (pad_[i].held) PadButtonEvent(static_cast<PadButton>(i), false);
  for (size_t i = 0; i < kPadAxisCount; ++i)
    if (pendingPadAxes_[i] != 0.0f) SetPadAxis(static_cast<PadAxis>(i), 0.0f);
}

// Returns true when the event is used up, including when it is ignored, and false when it must
// wait for the next frame. For a press and release fed in one frame, the press sets changed and
// the release returns false.
bool InputSystem::Apply(const Event& e) {
  if (e.kind == EventKind::Key || e.kind == EventKind::Button || e.kind == EventKind::PadButton) {
    Edge& edge = e.kind == EventKind::Key      ? keys_[static_cast<size_t>(e.code)]
                 : e.kind == EventKind::Button ? buttons_[static_cast<size_t>(e.code)]
                                               : pad_[static_cast<size_t>(e.code)];
    if (edge.held == e.down) return true;  // repeat, or release of something not held
    if (edge.changed) return false;        // second change this frame: show it next frame
    edge.held = e.down;
    edge.down = e.down;
    edge.up = !e.down;
    edge.changed = true;
    return true;
  }
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.code; });
  if (e.kind == EventKind::TouchDown) {
    // A reused finger id waits until Step has removed the ended touch; a second touch-down for a
    // finger still on the screen is ignored.
    if (it != touches_.end()) return it->phase == TouchPhase::Ended ? false : true;
    if (touches_.size() >= static_cast<size_t>(kMaxTouches)) return true;  // more fingers than we track
    touches_.push_back({e.code, e.x, e.y, 0.0f, 0.0f, TouchPhase::Began});
    return true;
  }
  // Moves and lifts of a finger that is not tracked, such as one over the limit, are dropped here.
  if (it == touches_.end()) return true;
  if (it->phase == TouchPhase::Ended) return false;
  // Deltas add up over the frame: moves from 10 to 14 to 20 give a deltaX of 10.
  it->deltaX += e.x - it->x;
  it->deltaY += e.y - it->y;
  it->x = e.x;
  it->y = e.y;
  if (e.kind == EventKind::TouchUp) {
    // The position is already taken over, so when this event is applied again next frame it adds
    // no movement and just ends the touch.
    if (it->phase == TouchPhase::Began) return false;  // lifted the frame it landed: end it next frame
    it->phase = TouchPhase::Ended;
  } else if (it->phase != TouchPhase::Began) {
    it->phase = TouchPhase::Moved;
  }
  return true;
}

void InputSystem::BeginFrame(World& world) {
  if (recorder_) {
    // The recorder runs before Step and gets this frame's events with the same delta that Step
    // uses.
    recorder_(fed_, world.time().unscaledDeltaTime);
    fed_.clear();
  }
  Step(world.time().unscaledDeltaTime);
}

void InputSystem::FixedStep(World& /*world*/, float /*dt*/) {
  // Clears the latched edges so that a press read in one fixed step is not read again in the next.
  // This has to come after the step's readers.
  for (Edge& e : keys_) e.downSinceStep = e.upSinceStep = false;
  for (Edge& e : buttons_) e.downSinceStep = e.upSinceStep = false;
  for (Edge& e : pad_) e.downSinceStep = e.upSinceStep = false;
}

bool InputSystem::InFixedStep() const { return world() && world()->time().inFixedStep; }
// A frame may hold no fixed step or several. Reading the latched flag there keeps a press from
// being missed in the first case or counted twice in the second.
bool InputSystem::Down(const Edge& e) const { return InFixedStep() ? e.downSinceStep : e.down; }
bool InputSystem::Up(const Edge& e) const { return InFixedStep() ? e.upSinceStep : e.up; }

void InputSystem::Step(float realDt) {
  axesClaimedLast_ = axesClaimed_;
  axesClaimed_ = false;
  // Resetting changed is what lets each input change once more this frame; held carries over.
  for (Edge& e : keys_) e.down = e.up = e.changed = false;
  for (Edge& e : buttons_) e.down = e.up = e.changed = false;
  for (Edge& e : pad_) e.down = e.up = e.changed = false;
  // Fingers lifted last frame go; the rest start the frame at rest.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaX = t.deltaY = 0.0f;
  }

  deferred_.clear();
  for (const Event& e : events_) {
    // Once one event of an input waits, later ones of the same input wait behind it.
    bool blocked = std::any_of(deferred_.begin(), deferred_.end(), [&](const Event& d) { return SameInput(d, e); });
    if (blocked || !Apply(e)) deferred_.push_back(e);
  }
  // Waiting events become the start of the next queue, ahead of anything fed later, so each input
  // keeps its order. Swapping also keeps both buffers' capacity.
  events_.swap(deferred_);

  mouseX_ = pendingDx_ * Input::mouseSensitivity;
  mouseY_ = -pendingDy_ * Input::mouseSensitivity;  // windows count y downwards; the axis counts up
  scroll_ = pendingScroll_ * 0.1f;
  // Movement and scroll are used up by the frame, while the pointer position and pad axes hold
  // until they are fed again.
  pendingDx_ = pendingDy_ = pendingScroll_ = 0.0f;
  posX_ = pendingPosX_;
  posY_ = pendingPosY_;

  for (Edge& e : keys_) {
    // Or-ing keeps an edge from an earlier frame alive until a fixed step has run.
    e.downSinceStep |= e.down;
    e.upSinceStep |= e.up;
  }
  for (Edge& e : buttons_) {
    e.downSinceStep |= e.down;
    e.upSinceStep |= e.up;
  }
  for (Edge& e : pad_) {
    e.downSinceStep |= e.down;
    e.upSinceStep |= e.up;
  }
  padAxes_ = pendingPadAxes_;

  // A zero or negative delta counts as 1/60 s so the axes still move. Smoothing comes after the
  // queue because KeyAxis reads the keys just applied.
  const float dt = realDt > 0.0f ? realDt : 1.0f / 60.0f;
  smoothH_ = Smooth(smoothH_, KeyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow), dt);
  smoothV_ = Smooth(smoothV_, KeyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow), dt);
}

float InputSystem::KeyAxis(Key negA, Key negB, Key posA, Key posB) const {
  // Opposite keys cancel to 0, and holding both keys of one direction still gives 1.
  float v = 0.0f;
  if (key(posA) || key(posB)) v += 1.0f;
  if (key(negA) || key(negB)) v -= 1.0f;
  return v;
}

float InputSystem::axis(Axis a, bool raw) const {
  // An override wins over raw and smoothed values alike and is returned as set, without scaling or
  // clamping.
  if (const auto& o = overrides_[static_cast<size_t>(a)]) return *o;
  switch (a) {
    case Axis::MouseX: return mouseX_;
    case Axis::MouseY: return mouseY_;
    case Axis::MouseScrollWheel: return scroll_;
    case Axis::Horizontal: return raw ? KeyAxis(Key::A, Key::LeftArrow, Key::D, Key::RightArrow) : smoothH_;
    case Axis::Vertical: return raw ? KeyAxis(Key::S, Key::DownArrow, Key::W, Key::UpArrow) : smoothV_;
    case Axis::Count: break;
  }
  return 0.0f;
}

bool InputSystem::anyKey() const {
  // Pointer and pad buttons count as keys here; fingers and pad axes do not.
  return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.held; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const Edge& e) { return e.held; }) ||
         std::any_of(pad_.begin(), pad_.end(), [](const Edge& e) { return e.held; });
}

bool InputSystem::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](const Edge& e) { return e.down; }) ||
         std::any_of(buttons_.begin(), buttons_.end(), [](const Edge& e) { return e.down; }) ||
         std::any_of(pad_.begin(), pad_.end(), [](const Edge& e) { return e.down; });
}

}  // namespace furrow
