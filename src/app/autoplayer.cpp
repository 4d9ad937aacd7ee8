#include "app/autoplayer.h"

#include "app/level_autoplayer.h"

namespace furrow {

std::unique_ptr<Autoplayer> MakeAutoplayer() { return MakeLevelAutoplayer(); }

}  // namespace furrow
