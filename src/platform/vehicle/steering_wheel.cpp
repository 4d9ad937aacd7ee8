#include "platform/vehicle/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace furrow {

namespace {

// Angle of `p` round `c` in degrees; with y down, growing clockwise on screen.
float AngleAround(Vec2 c, Vec2 p) { return std::atan2(p.y - c.y, p.x - c.x) * kRad2Deg; }

}  // namespace

void SteeringWheel::Awake() { drag_.Attach(*this, *this, kOperation); }

void SteeringWheel::Start() { PlaceGrip(); }

// The layout's y runs up, the screen's down: clockwise on screen is +x from the top.
void SteeringWheel::PlaceGrip() {
  if (RectTransform* g = grip.Get()) {
    const float a = angle_ * kDeg2Rad;
    g->anchoredPosition = Vec2{std::sin(a), std::cos(a)} * gripRadius;
  }
}

Vec2 SteeringWheel::center() const {
  if (const auto* rt = gameObject()->GetComponent<RectTransform>()) return rt->screenRect().center();
  return {};
}

void SteeringWheel::BeginDrag(Vec2 screenPoint) {
  held_ = true;
  drag_.Stop();
  grip_ = AngleAround(center(), screenPoint);
}

void SteeringWheel::Drag(Vec2 screenPoint) {
  if (!held_) return;
  const float a = AngleAround(center(), screenPoint);
  // Sum the swept angle step by step, so more than half a turn still counts.
  angle_ = std::clamp(angle_ + angles::DeltaAngle(grip_, a), -maxAngle, maxAngle);
  grip_ = a;
}

void SteeringWheel::EndDrag() {
  held_ = false;
  drag_.Stop();
}

void SteeringWheel::OnDisable() {
  EndDrag();
  angle_ = 0.0f;
  PlaceGrip();
}

void SteeringWheel::Update() {
  drag_.Follow(*this);
  if (!held_ && angle_ != 0.0f) {
    const float step = returnSpeed * world().time().deltaTime;
    angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - angles::Sign(angle_) * step;
  }
  if (angle_ != shown_) {
    if (rotateVisual) transform().SetLocalRotation(Quat::AngleAxis(-angle_, Vec3::Forward()));
    PlaceGrip();
    shown_ = angle_;
  }
}

}  // namespace furrow
