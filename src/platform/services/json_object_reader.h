#pragma once
// Reads the fields of one JSON object of a data file with their bounds, naming the file and the
// field in every complaint ("FILE: field 'a.b[2].c' ..."), and refusing keys it was not asked
// for, so a misspelt field is reported instead of silently ignored.

#include <cstddef>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace furrow {

/// A field of a data file that cannot be used; the message names the file and the field.
class JsonFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonObjectReader {
 public:
  /// Reads `object`, found at `path` ("" for the top) in `file`; throws unless it is an object.
  JsonObjectReader(const std::string& file, const nlohmann::json& object, std::string path);
  /// Refuses a key that no read asked for (unless an exception is already on its way). End a
  /// reader's scope before returning what it read: a destructor that throws after the return
  /// value is built leaks that value under clang.
  ~JsonObjectReader() noexcept(false);
  JsonObjectReader(const JsonObjectReader&) = delete;
  JsonObjectReader& operator=(const JsonObjectReader&) = delete;

  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
  /// The full path of `key` in this object.
  std::string Field(const std::string& key) const;
  bool Has(const std::string& key) const { return json_.contains(key); }
  /// The value of `key`; throws when it is missing.
  const nlohmann::json& At(const std::string& key);

  /// A whole number from `lo` to `hi`.
  int32_t Int(const std::string& key, int32_t lo, int32_t hi);
  /// A number from `lo` to `hi`; `fallback` when the key is absent.
  float Float(const std::string& key, float lo, float hi);
  float Float(const std::string& key, float fallback, float lo, float hi);
  /// A text of at most `maxBytes` bytes.
  std::string String(const std::string& key, std::size_t maxBytes);
  std::string String(const std::string& key, const std::string& fallback, std::size_t maxBytes);
  /// A list of at most `maxCount` texts, each of at most `maxBytes` bytes.
  std::vector<std::string> Strings(const std::string& key, std::size_t maxCount, std::size_t maxBytes);
  /// Three numbers [x, y, z], each from `lo` to `hi`.
  Vec3 Vector(const std::string& key, float lo, float hi);
  /// A list of at most `maxCount` elements.
  const nlohmann::json& List(const std::string& key, std::size_t maxCount);
  /// The path of element `i` of list `key`.
  std::string Element(const std::string& key, std::size_t i) const { return Field(key) + "[" + std::to_string(i) + "]"; }
  const std::string& file() const { return file_; }

  /// "from 0 to 1.5": how bounds are written in messages.
  static std::string Range(double lo, double hi);

 private:
  const std::string& file_;
  const nlohmann::json& json_;
  std::string path_;
  std::set<std::string> used_;
};

}  // namespace furrow
