/*
 * Replays the writer's report into a map of committed values plus at most one pending write, then
 * compares that with what the file holds. Take must see the lines in the order they were written,
 * since a "C" or "E" line clears whatever is pending.
 */
#include "kill/write_log.h"

#include <charconv>

namespace furrow::campaign {

namespace {

bool SplitKeyValue(std::string_view rest, std::string& key, int32_t& value) {
  // Splitting at the last space lets a key hold spaces itself: "a b 5" gives key "a b" and value
  // 5.
  const size_t space = rest.rfind(' ');
  if (space == std::string_view::npos || space == 0) return false;
  key.assign(rest.substr(0, space));
  const std::string_view number = rest.substr(space + 1);
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The whole number must be used up, so "12x" is refused.
  return ec == std::errc() && end == number.data() + number.size();
}

}  // namespace

bool WriteLog::Take(std::string_view line) {
  if (line.size() < 2 || line[1] != ' ') return false;
  const std::string_view rest = line.substr(2);
  if (line[0] == 'E') {
    failure_.assign(rest);
    pending_.reset();  // the write that failed did not happen
    return true;
  }
  std::string key;
  int32_t value = 0;
  if (!SplitKeyValue(rest, key, value)) return false;
  if (line[0] == 'B') {
    pending_.emplace(std::move(key), value);
    return true;
  }
  if (line[0] != 'C') return false;
  committed_[key] = value;
  pending_.reset();
  ++commits_;
  return true;
}

std::string WriteLog::Check(const std::map<std::string, int32_t>& found) const {
  const auto describe = [](const std::map<std::string, int32_t>& m, const std::string& key) {
    const auto it = m.find(key);
    return it == m.end() ? std::string("absent") : std::to_string(it->second);
  };
  for (const auto& [key, value] : committed_) {
    const auto it = found.find(key);
    const bool same = it != found.end() && it->second == value;
    // With 3 committed and 4 pending for a key, the file may hold either 3 or 4, but the key may
    // not be absent.
    const bool inFlight = pending_ && pending_->first == key && it != found.end() && it->second == pending_->second;
    if (!same && !inFlight)
      return "key \"" + key + "\" was committed as " + std::to_string(value) + " but the file holds " +
             describe(found, key);
  }
  // The first loop can't see keys that were never committed. Such a key passes only if it is the
  // pending write with its exact value.
  for (const auto& [key, value] : found) {
    if (committed_.count(key)) continue;
    if (pending_ && pending_->first == key && pending_->second == value) continue;
    return "key \"" + key + "\" = " + std::to_string(value) + " is in the file but was never written";
  }
  return {};
}

}  // namespace furrow::campaign
