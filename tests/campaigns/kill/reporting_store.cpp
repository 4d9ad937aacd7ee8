/*
 * SetInt sends the same text before and after the inner store's write. If that write throws, the
 * "C" line is never sent and the "B" line stands alone.
 */
#include "kill/reporting_store.h"

#include <unistd.h>

#include <string>

namespace furrow::campaign {

void ReportingStore::Tell(int fd, char kind, std::string_view text) {
  std::string line;
  line.reserve(text.size() + 3);
  line += kind;
  line += ' ';
  line += text;
  line += '\n';
  const char* at = line.data();
  size_t left = line.size();
  // One write call may take only part of the line, so the loop goes on from there.
  while (left > 0) {
    const ssize_t n = ::write(fd, at, left);
    if (n <= 0) return;  // the watcher is gone; nothing to tell
    at += n;
    left -= static_cast<size_t>(n);
  }
}

void ReportingStore::SetInt(std::string_view key, int32_t value) {
  const std::string line = std::string(key) + " " + std::to_string(value);
  Tell(fd_, 'B', line);
  inner_.SetInt(key, value);
  Tell(fd_, 'C', line);
}

}  // namespace furrow::campaign
