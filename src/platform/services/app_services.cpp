#include "platform/services/app_services.h"

#include <algorithm>
#include <stdexcept>

namespace furrow {

namespace {
AppServices* g_current = nullptr;
}

AppServices::~AppServices() {
  if (g_current == this) g_current = nullptr;
}

std::string_view AppServices::QualityName(int index) {
  return kQualityNames[static_cast<size_t>(std::clamp(index, 0, kQualityLevelCount - 1))];
}

AppServices& AppServices::Get() {
  if (!g_current) throw std::logic_error("AppServices::Get: no app services have been set");
  return *g_current;
}

void AppServices::Set(AppServices* services) { g_current = services; }

bool AppServices::HasCurrent() { return g_current != nullptr; }

}  // namespace furrow
