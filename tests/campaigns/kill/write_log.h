#pragma once
// What a writer said about its store writes, line by line: "B key value" before a write starts,
// "C key value" once it has returned (committed), "E message" when one failed. From it follows
// what the file may hold after the writer died at any moment: for each key the last committed
// value, or the one write that had begun and not yet returned.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace furrow::campaign {

class WriteLog {
 public:
  /// Values known before the writer started (what the file held then).
  explicit WriteLog(std::map<std::string, int32_t> before) : committed_(std::move(before)) {}

  /// Takes one line of the writer's report (without its line break); false when it is garbled.
  bool Take(std::string_view line);
  /// Checks `found` (every key in the file) against the log; empty when it holds, else what is
  /// wrong, naming the key.
  std::string Check(const std::map<std::string, int32_t>& found) const;

  int commits() const { return commits_; }
  /// The last failure a writer reported, if any.
  const std::string& failure() const { return failure_; }

 private:
  std::map<std::string, int32_t> committed_;
  std::optional<std::pair<std::string, int32_t>> pending_;  // one writer, so one write at a time
  int commits_ = 0;
  std::string failure_;
};

}  // namespace furrow::campaign
