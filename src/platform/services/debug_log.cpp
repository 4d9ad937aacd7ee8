/*
 * Forwards each message unchanged to the world's diagnostics, which decide where it goes.
 */
#include "platform/services/debug_log.h"

#include "platform/core/world.h"
#include "platform/services/diagnostics.h"

namespace furrow {

void Debug::Log(const World& world, std::string_view message) { world.diagnostics().Report(message); }

}  // namespace furrow
