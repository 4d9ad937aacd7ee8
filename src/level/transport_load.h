#pragma once
// The level's view of a transport level's load, which the level puts on the trailer when the
// opening instructions end. The farming Part's TransporterThings is it; it registers here as it
// registers its own instance.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class TransportLoad : public Behaviour {
 public:
  /// The live load holder; set together with TransporterThings' own instance.
  static inline Ref<TransportLoad> live;

  /// Shows the level's load. Outside a transport level it does nothing.
  virtual void ShowTransportThings() = 0;
};

}  // namespace furrow
