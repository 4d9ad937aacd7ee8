/*
 * Applies Canvas's default scale rule directly, so no canvas object is needed.
 */
#include "platform/ui/screen_reserve.h"

#include "platform/ui/canvas.h"

namespace furrow {

float ScreenReserve::ScaleFactor(Vec2 screen) { return Canvas::ScaleFactorFor(screen, {1280, 720}, 0.5f); }

}  // namespace furrow
