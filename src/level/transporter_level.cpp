/*
 * Publishes the level's marker through `instance` as soon as it wakes.
 */
#include "level/transporter_level.h"

namespace furrow {

void TransporterLevel::Awake() { instance = this; }

}  // namespace furrow
