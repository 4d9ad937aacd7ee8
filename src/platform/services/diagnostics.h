#pragma once
// Where the engine reports what went wrong while the game goes on (a scene that could not be
// built or loaded): one line per report, without its line break. The program sends the lines to
// stderr; a test keeps them and reads them.

#include <string>
#include <string_view>
#include <vector>

namespace furrow {

class Diagnostics {
 public:
  virtual ~Diagnostics() = default;
  virtual void Report(std::string_view line) = 0;

  /// Writes each line to stderr: what a system reports to when it was given nothing else.
  static Diagnostics& Stderr();
};

/// Keeps every line it is given, in order.
class DiagnosticsRecord : public Diagnostics {
 public:
  void Report(std::string_view line) override { lines.emplace_back(line); }

  std::vector<std::string> lines;
};

/// Drops every line (a benchmark, whose figures are its output).
class DiagnosticsSilence : public Diagnostics {
 public:
  void Report(std::string_view) override {}
};

}  // namespace furrow
