#include "platform/services/data_folder.h"

#include <cstdlib>

namespace furrow {

namespace {
std::filesystem::path Default() {
  const char* env = std::getenv("FURROW_DATA");
  return env && *env ? std::filesystem::path(env) : std::filesystem::path(FURROW_BUILT_DATA_DIR);
}
std::filesystem::path& Chosen() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

std::filesystem::path DataFolder::Path() { return Chosen().empty() ? Default() : Chosen(); }
void DataFolder::Set(std::filesystem::path folder) { Chosen() = std::move(folder); }

}  // namespace furrow
