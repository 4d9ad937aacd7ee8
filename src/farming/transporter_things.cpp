#include "farming/transporter_things.h"

#include "level/level_steps.h"
#include "level/transporter_level.h"

namespace furrow {

void TransporterThings::Awake() { instance = this; }

void TransporterThings::ShowTransportThings() {
  TransporterLevel* level = TransporterLevel::instance.Get();
  if (!level) return;
  // One load only: cow before milk before wheat.
  if (level->Transport_Cow) level::Show(Cow, true);
  else if (level->Transport_Milk) level::Show(Milk, true);
  else if (level->Transport_Wheat) level::Show(Wheat, true);
}

void TransporterThings::HideTranspoerThings() {
  level::Show(Cow, false);
  level::Show(Milk, false);
  level::Show(Wheat, false);
}

}  // namespace furrow
