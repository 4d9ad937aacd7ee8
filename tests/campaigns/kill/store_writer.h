#pragma once
// The writer a kill trial runs in its child process: the real game on the save file at `path`,
// driven through scripts the way a player plays it (levels finished, tractors bought and
// selected, levels chosen) with plain counter writes in between, every write reported to `fd`.
// It never stops by itself: the trial kills it.

#include <cstdint>
#include <filesystem>

namespace furrow::campaign {

/// Runs the writer for ever. Returns only when the store cannot be opened or stops accepting
/// writes; that failure has then been reported as an "E" line. Returns the exit status.
int RunStoreWriter(const std::filesystem::path& path, int fd, uint32_t seed);

/// The same game flows, but with the file size limited to `limitBytes` once the store is open, as
/// on a disk that is full: runs until a write is refused, reports it and returns.
int RunStoreWriterOnFullDisk(const std::filesystem::path& path, int fd, uint32_t seed, long limitBytes);

}  // namespace furrow::campaign
