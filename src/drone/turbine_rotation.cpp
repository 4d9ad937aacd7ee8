/*
 * Turns the object about the y axis each frame, at a speed blended between MinRPM and MaxRPM by
 * the larger of two loads.
 */
#include "drone/turbine_rotation.h"

#include <algorithm>
#include <cmath>

#include "drone/hover_engine.h"
#include "drone/movement_engine.h"
#include "platform/core/angles.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace furrow {

void TurbineRotation::Update() {
  const furrow::HoverEngine* engine = HoverEngine.Get();
  const furrow::MovementEngine* move = MoveEngine.Get();
  const float p = engine ? engine->Power() : 0.0f;
  // The sign is dropped, so reverse thrust spins the rotor up as forward thrust does.
  const float m = move ? std::fabs(move->Thrust) : 0.0f;
  // With 1000 and 3000 RPM, a power of 0.25 and a thrust of -0.5 give 2000.
  const float rpm = angles::LerpClamped(MinRPM, MaxRPM, std::max(p, m));
  // One revolution a minute is six degrees a second.
  transform().Rotate({0.0f, rpm * world().time().deltaTime * 6.0f, 0.0f});
}

}  // namespace furrow
