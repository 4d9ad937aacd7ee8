/*
 * Enabling a holder replaces whichever one `instance` referred to before.
 */
#include "camera/tractor_navigation.h"

namespace furrow {

void TractorNavigation::OnEnable() {
  instance = this;
  live = this;
}

}  // namespace furrow
