#pragma once
// Button target that shows the cross-promotion client's full-screen promotion. Survives loads.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class CrossPromo : public Behaviour {
 public:
  /// The live object, set when it is created and again when it starts.
  static inline Ref<CrossPromo> instance;

  /// Asks the client's full-screen promotion view to show itself as an interstitial.
  void Interstitial();

  void Awake() override;
  void Start() override;
};

}  // namespace furrow
