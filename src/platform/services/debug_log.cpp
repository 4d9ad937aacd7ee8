#include "platform/services/debug_log.h"

#include <cstdio>

#include "platform/core/clock.h"

namespace furrow {

namespace {

Debug::Sink& CurrentSink() {
  static Debug::Sink sink;
  return sink;
}

const Clock*& StampClock() {
  static const Clock* clock = nullptr;
  return clock;
}

}  // namespace

void Debug::Log(std::string_view message) {
  if (const Sink& sink = CurrentSink()) {
    sink(message);
    return;
  }
  std::fprintf(stderr, "[%9.3f] %.*s\n", StampClock() ? StampClock()->time : 0.0, static_cast<int>(message.size()), message.data());
}

void Debug::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void Debug::StampWith(const Clock* clock) { StampClock() = clock; }

}  // namespace furrow
