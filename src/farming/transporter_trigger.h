#pragma once
// The delivery point of a transport level: the vehicle body reaching it arms the parking place,
// starts the after-delivery instructions and takes the load off the trailer half a second later.

#include "platform/core/behaviour.h"

namespace furrow {

class Transporter_Trigger : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;

 private:
  /// Opens the instruction panel and removes the load after 0.5 s, then hides the point.
  Routine FinishDelivery();
};

}  // namespace furrow
