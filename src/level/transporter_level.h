#pragma once
// Marks a transport level and tells which load its trailer carries.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace furrow {

class TransporterLevel : public Behaviour {
 public:
  /// Present only in transport levels; set when the object is created.
  static inline Ref<TransporterLevel> instance;

  /// The load this level carries; the transport objects show the first set of cow, milk, wheat.
  bool Transport_Wheat = false;
  bool Transport_Cow = false;
  bool Transport_Milk = false;

  void Awake() override;
};

}  // namespace furrow
