/*
 * Passes the request for a player straight on to MakeLevelAutoplayer, unchanged.
 */
#include "app/autoplayer.h"

#include "app/level_autoplayer.h"

namespace furrow {

std::unique_ptr<Autoplayer> MakeAutoplayer(AutoplayInput input, World& world) {
  return MakeLevelAutoplayer(input, world);
}

}  // namespace furrow
