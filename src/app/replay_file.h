#pragma once
// A replay: what a run started from and everything fed to it, frame by frame, as a versioned
// text file. The header holds the scenes the run used (the game's or the test scenes), the saved
// value of every key the run touched as it was at the start, the frame count and the state
// checksum the run ended with. The body is a list of steps in the order they happened: input
// events, `frame DT` closing each frame (its real time), and what a driver did between frames
// (a store write, a scene started, the time scale or the screen size changed).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/replay_step.h"

namespace furrow {

struct ReplayFile {
  /// First word of every replay, and the format version this build writes and reads.
  static constexpr std::string_view kMagic = "furrow-replay";
  static constexpr int kVersion = 1;
  /// The largest replay Load reads: some ten hours of play by keys (a level is about 200 KB),
  /// and its steps take a few times the text's size in memory.
  static constexpr size_t kMaxBytes = size_t{64} * 1024 * 1024;

  /// Recorded on the engine's test scenes (--test-scenes).
  bool testScenes = false;
  /// Each key the run touched, with its value when the run began; sorted by key.
  std::vector<std::pair<std::string, int32_t>> startValues;
  /// The state checksum the run ended with (16 hex digits).
  std::string checksum;
  int frames = 0;
  std::vector<ReplayStep> steps;

  /// Reads a whole replay. On failure returns false with what is wrong, and where, in `error`.
  static bool Parse(std::string_view text, ReplayFile& out, std::string& error);
  /// Reads the file at `path`; a folder, a file that cannot be read or one above `maxBytes` is an
  /// error too.
  static bool Load(const std::filesystem::path& path, ReplayFile& out, std::string& error,
                   size_t maxBytes = kMaxBytes);

  /// Writes the header, up to and including the line that starts the body.
  void WriteHeader(std::ostream& out) const;
  /// Writes one step as one line (ReplayStepText); allocates nothing.
  static void WriteStep(std::ostream& out, const ReplayStep& step);
  /// Writes the line that ends the body.
  static void WriteEnd(std::ostream& out);
};

}  // namespace furrow
