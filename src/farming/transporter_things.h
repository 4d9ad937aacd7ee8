#pragma once
// The load on the trailer of a transport level: one of cow, milk or wheat.

#include "level/transport_load.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;

class TransporterThings : public TransportLoad {
 public:
  /// The live load holder; set when the object is created.
  static inline Ref<TransporterThings> instance;

  /// The wheat load, hidden until shown.
  Ref<GameObject> Wheat;
  /// The cow load, hidden until shown.
  Ref<GameObject> Cow;
  /// The milk load, hidden until shown.
  Ref<GameObject> Milk;

  /// Shows the level's load: the first of cow, milk, wheat whose TransporterLevel flag is set.
  /// Outside a transport level it does nothing.
  void ShowTransportThings() override;
  /// Hides all three loads.
  void HideTranspoerThings();

  void Awake() override;
};

}  // namespace furrow
