#include "app/file_options.h"

#include <system_error>

namespace furrow {

namespace fs = std::filesystem;

bool FileOptions::SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Hard links and symbolic links to one file are caught here; a file that does not exist yet
  // is compared by where it would be made.
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  const fs::path wa = fs::weakly_canonical(fs::absolute(a, ec), ec);
  const fs::path wb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return wa == wb;
}

std::optional<std::string> FileOptions::FirstClash(std::span<const Named> files) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].path.empty()) continue;
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (files[j].path.empty() || !SameFile(files[i].path, files[j].path)) continue;
      return std::string(files[i].option) + " and " + std::string(files[j].option) + " name the same file \"" +
             files[j].path.string() + "\": the run would write over what it reads; give each its own file";
    }
  }
  return std::nullopt;
}

}  // namespace furrow
