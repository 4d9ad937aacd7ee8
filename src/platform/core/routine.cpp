/*
 * Stores the resume time as current game time plus the requested seconds.
 */
#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace furrow {

void Wait::await_suspend(Routine::Handle h) const noexcept { h.promise().wakeAt = Time::time + seconds; }

}  // namespace furrow
