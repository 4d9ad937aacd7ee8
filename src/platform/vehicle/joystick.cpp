/*
 * Turns a held pointer's offset from the rectangle's centre into a push of length 0 to 1 and moves
 * the knob to match. Release and disabling both go through EndDrag, so no push outlives the hold.
 */
#include "platform/vehicle/joystick.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace furrow {

void Joystick::Awake() { drag_.Attach(*this, *this, kOperation); }

Vec2 Joystick::center() const {
  if (const auto* rt = gameObject()->GetComponent<RectTransform>()) return rt->screenRect().center();
  return {};
}

float Joystick::RadiusPixels() const {
  const auto* rt = gameObject()->GetComponent<RectTransform>();
  const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  // A radius of 80 at a canvas scale of 1.5 is 120 window pixels.
  return radius * (canvas ? canvas->scaleFactor() : 1.0f);
}

void Joystick::BeginDrag(Vec2 screenPoint) {
  held_ = true;
  drag_.Stop();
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
  // The dead zone cuts without rescaling: at 0.1, a push of 0.09 reads zero and one of 0.11 stays
  // 0.11.
  SetValue(len < deadZone ? Vec2{} : v);
}

void Joystick::EndDrag() {
  held_ = false;
  drag_.Stop();
  SetValue({});
}

void Joystick::SetValue(Vec2 v) {
  value_ = v;
  // The knob is placed in canvas units, hence the unscaled radius.
  if (RectTransform* h = handle.Get()) h->anchoredPosition = v * radius;
}

void Joystick::OnDisable() { EndDrag(); }

void Joystick::Update() { drag_.Follow(*this); }

}  // namespace furrow
