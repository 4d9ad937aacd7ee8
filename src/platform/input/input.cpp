#include "platform/input/input.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "platform/input/input_system.h"

namespace furrow {

namespace {

float ReadAxis(std::string_view name, bool raw) {
  auto a = InputSystem::AxisFromName(name);
  if (!a) {
    // A misspelt axis would otherwise read as a player who never moves.
    static std::unordered_set<std::string> reported;
    if (reported.emplace(name).second)
      std::fprintf(stderr, "input: no axis named \"%.*s\"; it reads 0\n", static_cast<int>(name.size()), name.data());
    return 0.0f;
  }
  const InputSystem* s = InputSystem::Current();
  return s ? s->axis(*a, raw) : 0.0f;
}

}  // namespace

float Input::GetAxis(std::string_view name) { return ReadAxis(name, false); }
float Input::GetAxisRaw(std::string_view name) { return ReadAxis(name, true); }

bool Input::GetKey(Key key) {
  const InputSystem* s = InputSystem::Current();
  return s && static_cast<size_t>(key) < kKeyCount && s->key(key);
}
bool Input::GetKeyDown(Key key) {
  const InputSystem* s = InputSystem::Current();
  return s && static_cast<size_t>(key) < kKeyCount && s->keyDown(key);
}
bool Input::GetKeyUp(Key key) {
  const InputSystem* s = InputSystem::Current();
  return s && static_cast<size_t>(key) < kKeyCount && s->keyUp(key);
}
bool Input::anyKey() {
  const InputSystem* s = InputSystem::Current();
  return s && s->anyKey();
}
bool Input::anyKeyDown() {
  const InputSystem* s = InputSystem::Current();
  return s && s->anyKeyDown();
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->button(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->buttonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->buttonUp(button);
}

Vec3 Input::mousePosition() {
  const InputSystem* s = InputSystem::Current();
  return s ? Vec3{s->pointerX(), s->pointerY(), 0.0f} : Vec3{};
}

int Input::touchCount() {
  const InputSystem* s = InputSystem::Current();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

std::span<const Touch> Input::touches() {
  const InputSystem* s = InputSystem::Current();
  return s ? std::span<const Touch>(s->touches()) : std::span<const Touch>{};
}

Touch Input::GetTouch(int index) {
  auto t = touches();
  return index >= 0 && static_cast<size_t>(index) < t.size() ? t[static_cast<size_t>(index)] : Touch{};
}

}  // namespace furrow
