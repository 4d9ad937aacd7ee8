#pragma once
// How a force or torque passed to a Rigidbody changes its motion.

namespace furrow {

enum class ForceMode {
  /// Continuous force: velocity changes by F·dt/m over the next step.
  Force,
  /// Continuous acceleration: velocity changes by A·dt, whatever the mass.
  Acceleration,
  /// Instant impulse: velocity changes by I/m at once.
  Impulse,
  /// Instant velocity change, whatever the mass.
  VelocityChange,
};

}  // namespace furrow
