#pragma once
// Where the game's data files live: the folder named by FURROW_DATA (a test that brings its own
// files), else the one installed beside the program, else the folder the build was made from.

#include <filesystem>
#include <string>

namespace furrow {

class DataFolder {
 public:
  /// The data folder.
  static std::filesystem::path Path();
  /// A file or folder inside it, e.g. File("levels").
  static std::string File(const std::string& name) { return (Path() / name).string(); }
  /// Points at another folder (empty: back to the usual one).
  static void Set(std::filesystem::path folder);
  /// The data folder an install puts beside `executable` (<prefix>/share/furrow/data for
  /// <prefix>/bin/furrow); empty when there is none.
  static std::filesystem::path InstalledBeside(const std::filesystem::path& executable);
};

}  // namespace furrow
