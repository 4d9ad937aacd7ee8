#pragma once
// Where the game's data files live: the folder the build was made from, unless FURROW_DATA
// names another (a packaged install, or a test that brings its own files).

#include <filesystem>
#include <string>

namespace furrow {

class DataFolder {
 public:
  /// The data folder.
  static std::filesystem::path Path();
  /// A file or folder inside it, e.g. File("levels").
  static std::string File(const std::string& name) { return (Path() / name).string(); }
  /// Points at another folder (empty: back to the one compiled in or named by FURROW_DATA).
  static void Set(std::filesystem::path folder);
};

}  // namespace furrow
