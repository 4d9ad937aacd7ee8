#include "platform/vehicle/vehicle_control_settings.h"

#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

void VehicleControlSettings::SetActiveVehicle(VehicleController* vehicle) { activeVehicle_ = vehicle; }

VehicleController* VehicleControlSettings::activeVehicle() { return activeVehicle_.Get(); }

void VehicleControlSettings::Reset() {
  mode = Mode::Buttons;
  useKeyboard = true;
  tiltFallbackTold = false;
  activeVehicle_ = nullptr;
}

}  // namespace furrow
