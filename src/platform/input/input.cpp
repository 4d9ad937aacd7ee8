/*
 * Answers game code's input questions by forwarding each one to the InputSystem pointer held in
 * s_. A null pointer gives false, zero or empty results, so callers need no check of their own.
 * Axes are the one case looked up by text: ReadAxis resolves the name first and reports a bad one
 * through the world's diagnostics.
 */
#include "platform/input/input.h"

#include <string>
#include <unordered_set>

#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/services/diagnostics.h"

namespace furrow {

namespace {

struct ReportedAxes {
  std::unordered_set<std::string> names;
};

float ReadAxis(const InputSystem* s, std::string_view name, bool raw) {
  auto a = InputSystem::AxisFromName(name);
  if (!a) {
    // A misspelt axis would otherwise read as a player who never moves: said once per world.
    if (const World* world = s ? s->world() : nullptr) {
      // The insertion succeeds just the first time a name is seen in this world, which keeps a
      // call made every frame from flooding the report. With no system, or one outside a world,
      // the name reads 0 silently.
      if (world->Local<ReportedAxes>().names.emplace(name).second)
        world->diagnostics().Report("input: no axis named \"" + std::string(name) + "\"; it reads 0");
    }
    return 0.0f;
  }
  return s ? s->axis(*a, raw) : 0.0f;
}

}  // namespace

Input::Input(const World& world) : s_(world.GetSystem<InputSystem>()) {}

float Input::GetAxis(std::string_view name) const { return ReadAxis(s_, name, false); }
float Input::GetAxisRaw(std::string_view name) const { return ReadAxis(s_, name, true); }

bool Input::GetKey(Key key) const {
  const InputSystem* s = s_;
  // The range test comes before the call, so a Key cast from an arbitrary number reads as not
  // held.
  return s && static_cast<size_t>(key) < kKeyCount && s->key(key);
}
bool Input::GetKeyDown(Key key) const {
  const InputSystem* s = s_;
  return s && static_cast<size_t>(key) < kKeyCount && s->keyDown(key);
}
bool Input::GetKeyUp(Key key) const {
  const InputSystem* s = s_;
  return s && static_cast<size_t>(key) < kKeyCount && s->keyUp(key);
}
bool Input::anyKey() const {
  const InputSystem* s = s_;
  return s && s->anyKey();
}
bool Input::anyKeyDown() const {
  const InputSystem* s = s_;
  return s && s->anyKeyDown();
}

bool Input::GetMouseButton(int button) const {
  const InputSystem* s = s_;
  return s && s->button(button);
}
bool Input::GetMouseButtonDown(int button) const {
  const InputSystem* s = s_;
  return s && s->buttonDown(button);
}
bool Input::GetMouseButtonUp(int button) const {
  const InputSystem* s = s_;
  return s && s->buttonUp(button);
}

Vec3 Input::mousePosition() const {
  const InputSystem* s = s_;
  return s ? Vec3{s->pointerX(), s->pointerY(), 0.0f} : Vec3{};
}

int Input::touchCount() const {
  const InputSystem* s = s_;
  return s ? static_cast<int>(s->touches().size()) : 0;
}

std::span<const Touch> Input::touches() const {
  const InputSystem* s = s_;
  return s ? std::span<const Touch>(s->touches()) : std::span<const Touch>{};
}

Touch Input::GetTouch(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  auto t = touches();
  return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}

}  // namespace furrow
