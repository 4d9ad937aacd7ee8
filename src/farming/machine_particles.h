#pragma once
// On a hitched machine: shows its working effect while it is over the field volume.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class MachineParticles : public Behaviour {
 public:
  /// The live effect switch; set when it starts.
  static inline Ref<MachineParticles> instance;

  /// The machine's working effect, shown while over the field.
  Ref<GameObject> Particles;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace furrow
