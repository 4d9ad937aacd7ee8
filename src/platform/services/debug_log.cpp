#include "platform/services/debug_log.h"

#include <cstdio>

#include "platform/core/time.h"

namespace furrow {

namespace {

Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}

}  // namespace

void Debug::Log(std::string_view message) {
  if (silenced) return;
  if (const Sink& sink = CurrentSink()) {
    sink(message);
    return;
  }
  std::fprintf(stderr, "[%9.3f] %.*s\n", Time::time, static_cast<int>(message.size()), message.data());
}

void Debug::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

}  // namespace furrow
