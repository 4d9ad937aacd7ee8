/*
 * Makes the registry reachable through its static instance from Start onwards.
 */
#include "farming/sounds.h"

namespace furrow {

void Sounds::Start() { instance = this; }

}  // namespace furrow
