#pragma once
// An engine service that the World drives each frame (physics, input, audio, UI). Small listener
// interface so the core needs to know nothing of what the services do.

namespace furrow {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// The world that added this system (nullptr for one made on its own, as in a test).
  World* world() const { return world_; }
  /// Once, when a world adds the system.
  virtual void Added(World& /*world*/) {}
  /// Start of a frame, before any Start or FixedUpdate (input edges are reset here).
  virtual void BeginFrame(World& /*world*/) {}
  /// After each round of FixedUpdate: the physics step and its trigger reports.
  virtual void FixedStep(World& /*world*/, float /*dt*/) {}
  /// After LateUpdate, before end-of-frame destruction.
  virtual void EndFrame(World& /*world*/) {}

 private:
  friend class World;
  World* world_ = nullptr;
};

}  // namespace furrow
