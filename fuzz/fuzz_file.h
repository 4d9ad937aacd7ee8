#pragma once
// What every loader target shares: the input written to a file of this process (the loaders read
// files, folders and size limits included), and the check that a refusal names that file first.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace furrow::fuzz {

/// The file the input is written to: a file in memory of this process (a disk file would make
/// the run wait on the disk), opened by the loaders through its /proc name like any other file.
inline int InputFd() {
  static const int fd = memfd_create("furrow-fuzz-input", 0);
  return fd;
}

inline const std::string& InputPath() {
  static const std::string path = "/proc/self/fd/" + std::to_string(InputFd());
  return path;
}

/// Writes the input to InputPath() and returns the path.
inline const std::string& WriteInput(const uint8_t* data, size_t size) {
  const int fd = InputFd();
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    std::perror("fuzz: cannot write the input");
    std::abort();
  }
  return InputPath();
}

/// Stops the run (a finding) when `ok` is false, printing why.
inline void Require(bool ok, std::string_view what, std::string_view detail) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(), static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

/// A refusal must begin with the file's name, so the player knows which file to mend.
inline void RequireNamed(std::string_view message, const std::string& file) {
  Require(message.substr(0, file.size() + 2) == file + ": " && message.size() > file.size() + 2,
          "a refusal does not start with the file's name", message);
}

}  // namespace furrow::fuzz
