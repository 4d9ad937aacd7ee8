/*
 * Publishes this holder through instance, which is set only at Start.
 */
#include "level/machines_to_disable.h"

namespace furrow {

void MachinesToDisable::Start() { instance = this; }

}  // namespace furrow
