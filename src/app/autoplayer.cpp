#include "app/autoplayer.h"

namespace furrow {

// Replaced by the automated player once it is written; callers report its absence honestly.
std::unique_ptr<Autoplayer> MakeAutoplayer() { return nullptr; }

}  // namespace furrow
