#pragma once
// On a hitched machine: shows its working effect while it is over the field volume and the work
// switch (the WORK button) is on. Crossing into the field turns the switch on, leaving it off.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class MachineParticles : public Behaviour {
 public:
  /// The live effect switch; set when it starts.
  static inline Ref<MachineParticles> instance;

  /// The machine's working effect, shown while over the field with the work switch on.
  Ref<GameObject> Particles;

  void Start() override;
  /// Follows the work switch, which the WORK button flips at any time.
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void Apply();

  bool overField_ = false;
};

}  // namespace furrow
