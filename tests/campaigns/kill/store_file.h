#pragma once
// Reads a save file as a checker must after a crash: SQLite's full integrity check, then every
// row, on a connection that leaves the write-ahead log as it found it when it closes (so the
// next writer recovers the same file the killed one left).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace furrow::campaign {

struct StoreFile {
  /// Empty when the file passed `PRAGMA integrity_check` and was read; else what went wrong.
  std::string problem;
  std::map<std::string, int32_t> values;
};

StoreFile ReadStoreFile(const std::filesystem::path& path);

}  // namespace furrow::campaign
