#pragma once
// A store that tells a watcher about every write to the store beneath it: a "B key value" line
// to a file descriptor before the write, "C key value" once it has returned, so whoever kills the
// process knows which values it was promised. Each line is one write(2), so a kill never leaves
// half a line behind a whole one.

#include "platform/store/store.h"

namespace furrow::campaign {

class ReportingStore final : public Store {
 public:
  ReportingStore(Store& inner, int fd) : inner_(inner), fd_(fd) {}

  int32_t GetInt(std::string_view key) override { return inner_.GetInt(key); }
  void SetInt(std::string_view key, int32_t value) override;

  /// Writes one report line ("E message" for a failure) to the watcher at `fd`.
  static void Tell(int fd, char kind, std::string_view text);
  int fd() const { return fd_; }

 private:
  Store& inner_;
  int fd_;
};

}  // namespace furrow::campaign
