/*
 * Switches the three load objects of a trailer: one is shown according to the transport level's
 * flags, and all are hidden without asking which was shown.
 */
#include "farming/transporter_things.h"

#include "level/level_steps.h"
#include "level/transporter_level.h"

namespace furrow {

void TransporterThings::Awake() {
  instance = this;
  live = this;
}

// With the milk and wheat flags set and cow clear, only Milk is shown.
void TransporterThings::ShowTransportThings() {
  TransporterLevel* transport = TransporterLevel::instance.Get();
  if (!transport) return;
  // One load only: cow before milk before wheat.
  if (transport->Transport_Cow) level::Show(Cow);
  else if (transport->Transport_Milk) level::Show(Milk);
  else if (transport->Transport_Wheat) level::Show(Wheat);
}

void TransporterThings::HideTranspoerThings() {
  level::Hide(Cow);
  level::Hide(Milk);
  level::Hide(Wheat);
}

}  // namespace furrow
