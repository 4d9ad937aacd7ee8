#pragma once
// The files a run's options name. Two options naming one file would have the run overwrite, or
// move aside as damaged, what the other one reads: a replay written over the save, a picture over
// the script. Such a run is refused before anything is opened.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace furrow {

class FileOptions {
 public:
  /// A file and the option (or the role, such as "the save file") that names it.
  struct Named {
    std::string_view option;
    std::filesystem::path path;
  };

  /// The first two entries that name one file (the same path, or links to one file), as a
  /// message naming both and the file; nothing when every file is its own. Empty paths are skipped.
  static std::optional<std::string> FirstClash(std::span<const Named> files);

  /// Whether `a` and `b` are one file: the same file when both exist, else the same place.
  static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
};

}  // namespace furrow
