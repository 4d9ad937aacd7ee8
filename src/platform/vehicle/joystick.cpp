#include "platform/vehicle/joystick.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/pointer_position.h"

namespace furrow {

void Joystick::Awake() {
  Button* b = gameObject()->GetComponent<Button>();
  if (!b) b = gameObject()->AddComponent<Button>();
  button_ = b;
  Ref<Joystick> self(this);
  b->AddOnPointerDown(kOperation, [self] {
    if (!self) return;
    Vec2 p;
    if (!HeldPointerPosition(*self->button_, p)) p = self->center();
    self->BeginDrag(p);
    self->byButton_ = true;
  });
  b->AddOnPointerUp(kOperation, [self] {
    if (self) self->EndDrag();
  });
}

Vec2 Joystick::center() const {
  if (const auto* rt = gameObject()->GetComponent<RectTransform>()) return rt->screenRect().center();
  return {};
}

float Joystick::RadiusPixels() const {
  const auto* rt = gameObject()->GetComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  return radius * (canvas ? canvas->scaleFactor() : 1.0f);
}

void Joystick::BeginDrag(Vec2 screenPoint) {
  held_ = true;
  byButton_ = false;
  Drag(screenPoint);
}

void Joystick::Drag(Vec2 screenPoint) {
  if (!held_) return;
  const float r = RadiusPixels();
  if (r <= 0.0f) return;
  Vec2 v = (screenPoint - center()) / r;
  v.y = -v.y;  // the screen's y runs down, the stick's up
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len > 1.0f) v = v / len;
  SetValue(len < deadZone ? Vec2{} : v);
}

void Joystick::EndDrag() {
  held_ = false;
  byButton_ = false;
  SetValue({});
}

void Joystick::SetValue(Vec2 v) {
  value_ = v;
  if (RectTransform* h = handle.Get()) h->anchoredPosition = v * radius;
}

void Joystick::OnDisable() { EndDrag(); }

void Joystick::Update() {
  if (!held_ || !byButton_) return;
  Vec2 p;
  if (button_ && HeldPointerPosition(*button_, p)) Drag(p);
  else EndDrag();
}

}  // namespace furrow
