/*
 * Appends each custom event as one JSON line to a file and counts the lines written. A send makes
 * the folder, opens the file, writes and flushes, and gives up at the first step that fails. The
 * file is opened afresh for each event, so a later send can succeed after an earlier one failed.
 */
#include "platform/services/analytics_service.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/world.h"

namespace furrow {

AnalyticsService::AnalyticsService(std::filesystem::path file, Diagnostics& diagnostics)
    : file_(std::move(file)), diagnostics_(diagnostics) {}

AnalyticsService* AnalyticsService::Get(World& world) { return world.GetSystem<AnalyticsService>(); }

std::filesystem::path AnalyticsService::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is skipped, so XDG_DATA_HOME=data falls through to HOME.
  if (xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "furrow" / "analytics.jsonl";
  const char* home = std::getenv("HOME");
  if (home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share" / "furrow" / "analytics.jsonl";
  return {};
}

bool AnalyticsService::SendCustomEvent(std::string_view name) {
  auto fail = [this](const std::string& why) {
    // Only the first failure is reported, since warned_ is never reset; later ones just return
    // false.
    if (!warned_) diagnostics_.Report("analytics: " + why + "; events are not recorded");
    warned_ = true;
    return false;
  };
  if (file_.empty()) return fail("no data folder (neither XDG_DATA_HOME nor HOME is an absolute path)");
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  if (ec) return fail("cannot create " + file_.parent_path().string() + " (" + ec.message() + ")");

  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  nlohmann::json line = {{"event", std::string(name)}, {"time", now}};
  std::ofstream out(file_, std::ios::app);
  if (!out) return fail("cannot open " + file_.string());
  out << line.dump() << '\n';
  // Buffered text may not reach the file until the flush, so the check after it can catch a full
  // disk before sent_ counts the event.
  out.flush();
  if (!out) return fail("cannot write " + file_.string());
  ++sent_;
  return true;
}

}  // namespace furrow
