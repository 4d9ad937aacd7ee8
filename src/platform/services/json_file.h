#pragma once
// Reads a JSON data file for a loader: refuses a folder, an unreadable file, a file above the size
// limit, nesting above the depth limit, trailing text and numbers that overflow, naming the file
// and, where the parser stopped inside a value, the field and the line. Also the checked reads
// every loader shares, so a whole number outside 32 bits or a number outside a float is refused
// instead of being cut down by a cast.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace furrow {

class JsonFile {
 public:
  /// Far above any file the game ships (the largest is under 5 KB); bounds the memory a wrong
  /// file (a device, a log) can take.
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  /// Objects and lists inside each other; the game's files go four deep.
  static constexpr std::size_t kMaxDepth = 32;

  /// Parses `file` into `out`. On failure returns false with `why` naming the file ("FILE: ...").
  static bool Read(const std::filesystem::path& file, nlohmann::json& out, std::string& why);
  /// The same for text already in memory; `source` names it in `why`.
  static bool Parse(std::string_view text, const std::string& source, nlohmann::json& out, std::string& why);

  /// Read() that throws `Error` (constructed from the message) on failure.
  template <class Error>
  static nlohmann::json ReadOrThrow(const std::filesystem::path& file) {
    nlohmann::json out;
    std::string why;
    if (!Read(file, out, why)) throw Error(why);
    return out;
  }

  /// `v` as a 32-bit whole number; nothing when it is not a whole number or does not fit.
  static std::optional<int32_t> Int32(const nlohmann::json& v);
  /// `v` as a float; nothing when it is not a number or outside the float range.
  static std::optional<float> Float(const nlohmann::json& v);
};

}  // namespace furrow
