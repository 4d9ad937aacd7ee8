#include "platform/services/diagnostics.h"

#include <iostream>

namespace furrow {

namespace {

class StderrDiagnostics : public Diagnostics {
 public:
  void Report(std::string_view line) override { std::cerr << line << '\n'; }
};

}  // namespace

Diagnostics& Diagnostics::Stderr() {
  // Holds nothing, so one for the whole program does no harm.
  static StderrDiagnostics stderrSink;
  return stderrSink;
}

}  // namespace furrow
