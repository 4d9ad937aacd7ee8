/*
 * Picks the folder for data files, trying an explicit choice, then FURROW_DATA, then the installed
 * folder, then the build's. The explicit choice is one value for the whole process. Without it,
 * each Path() call searches again.
 */
#include "platform/services/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace furrow {

namespace {
std::filesystem::path Default() {
  const char* env = std::getenv("FURROW_DATA");
  // A variable set to nothing counts as unset.
  if (env && *env) return env;
  // An installed program finds its data beside it; one run from the build tree has none there.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    std::filesystem::path installed = DataFolder::InstalledBeside(self);
    if (!installed.empty()) return installed;
  }
  return FURROW_BUILT_DATA_DIR;
}
std::filesystem::path& Chosen() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

std::filesystem::path DataFolder::Path() { return Chosen().empty() ? Default() : Chosen(); }
void DataFolder::Set(std::filesystem::path folder) { Chosen() = std::move(folder); }

std::filesystem::path DataFolder::InstalledBeside(const std::filesystem::path& executable) {
  // Any ".." is folded away as text, without reading the disk.
  const std::filesystem::path folder = (executable.parent_path() / FURROW_INSTALLED_DATA_DIR).lexically_normal();
  std::error_code error;
  // A path that cannot be examined counts as no folder, because this overload fills error instead
  // of throwing.
  return std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

}  // namespace furrow
