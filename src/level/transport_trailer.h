#pragma once
// The level's view of a transport level's trailer, which the level settles under physics and then
// holds still. The farming Part's MachineState holds it; it registers here as it registers its
// own instance.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class TransportTrailer : public Behaviour {
 public:
  /// The live trailer holder; set together with MachineState's own instance.
  static inline Ref<TransportTrailer> live;

  /// The trailer of the transport levels (carries a Rigidbody); never hitched here.
  Ref<GameObject> Trolly;
};

}  // namespace furrow
