/*
 * Gives each world its own settings and remembers the driven vehicle through a Ref, so one that is
 * gone reads as null.
 */
#include "platform/vehicle/vehicle_control_settings.h"

#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

VehicleControlSettings& VehicleControlSettings::Of(const World& world) { return world.Local<VehicleControlSettings>(); }

void VehicleControlSettings::SetActiveVehicle(VehicleController* vehicle) { activeVehicle_ = vehicle; }

VehicleController* VehicleControlSettings::activeVehicle() const { return activeVehicle_.Get(); }

}  // namespace furrow
