/*
 * Reads and writes the window's settings as a small JSON object. Load starts from the defaults and
 * replaces only the entries that pass their checks, so one bad entry does not cost the others.
 * Save writes a temporary file and renames it into place. An empty path means there is nowhere to
 * keep settings, and both then do nothing.
 */
#include "app/window_runner_settings.h"

#include <cstdlib>
#include <fstream>
#include <ostream>

#include <nlohmann/json.hpp>

namespace furrow {

std::filesystem::path WindowRunnerSettings::DefaultPath() {
  // A value that does not begin with a slash is ignored, so the place never depends on the current
  // folder.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "furrow" / "window.json";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".config" / "furrow" / "window.json";
  return {};
}

WindowRunnerSettings WindowRunnerSettings::Load(const std::filesystem::path& path, std::ostream& log) {
  WindowRunnerSettings s;
  if (path.empty()) return s;
  std::ifstream in(path);
  if (!in) return s;
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    log << "furrow: " << path.string() << ": not valid JSON (" << e.what() << "); using the default window\n";
    return s;
  }
  if (!j.is_object()) {
    log << "furrow: " << path.string() << ": must hold an object; using the default window\n";
    return s;
  }
  auto number = [&](const char* key, int& out, int lo, int hi) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    // The value is compared as a long long before it is narrowed, so a width of 5000000000 is
    // refused instead of wrapping into an int.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
      log << "furrow: " << path.string() << ": \"" << key << "\" must be a whole number from " << lo << " to " << hi
          << "; using " << out << "\n";
      return;
    }
    out = v.get<int>();
  };
  number("width", s.width, kMinWidth, kMaxSide);
  number("height", s.height, kMinHeight, kMaxSide);
  number("x", s.x, -1, kMaxSide * 4);
  number("y", s.y, -1, kMaxSide * 4);
  if (j.contains("fullscreen")) {
    if (j["fullscreen"].is_boolean()) s.fullscreen = j["fullscreen"].get<bool>();
    else log << "furrow: " << path.string() << ": \"fullscreen\" must be true or false; using false\n";
  }
  return s;
}

bool WindowRunnerSettings::Save(const std::filesystem::path& path, std::ostream& log) const {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const nlohmann::json j = {{"width", width}, {"height", height}, {"x", x}, {"y", y}, {"fullscreen", fullscreen}};
  std::filesystem::path temp = path;
  // The temporary file lies in the same folder, so the rename replaces the old file in one step
  // and a failed write leaves it whole.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(2) << "\n";
    // Flushing brings a write error to light here, before the rename. The block then closes the
    // file.
    if (!out.flush()) {
      log << "furrow: cannot write " << temp.string() << "; the window's size is not remembered\n";
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    log << "furrow: cannot write " << path.string() << ": " << ec.message() << "\n";
    return false;
  }
  return true;
}

}  // namespace furrow
