/*
 * Both calls go through the owner's world, so the behaviour must already be attached.
 */
#include "platform/core/behaviour.h"

#include "platform/core/world.h"

namespace furrow {

void Behaviour::StartRoutine(Routine routine) { world().StartRoutine(this, std::move(routine)); }
void Behaviour::StopAllRoutines() { world().StopRoutines(this); }

}  // namespace furrow
