#include "scenes/tractor_catalog.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace furrow {

using nlohmann::json;

std::vector<TractorData> TractorCatalog::Load(const std::filesystem::path& path) {
  const std::string file = path.string();
  auto fail = [&](const std::string& field, const std::string& what) -> void {
    throw std::runtime_error(file + ": field '" + field + "' " + what);
  };
  std::ifstream in(path);
  if (!in) throw std::runtime_error(file + ": cannot be read");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(file + ": is not valid JSON (" + e.what() + ")");
  }
  if (!j.is_object() || !j.contains("tractors") || !j["tractors"].is_array()) fail("tractors", "must be a list");
  std::vector<TractorData> out;
  const json& list = j["tractors"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = "tractors[" + std::to_string(i) + "]";
    const json& t = list[i];
    auto num = [&](const json& o, const std::string& key, const std::string& where) -> float {
      if (!o.contains(key) || !o[key].is_number()) fail(where + "." + key, "must be a number");
      return o[key].get<float>();
    };
    if (!t.is_object()) fail(at, "must be an object");
    TractorData d;
    if (!t.contains("name") || !t["name"].is_string() || t["name"].get<std::string>().empty())
      fail(at + ".name", "must be a non-empty text");
    d.name = t["name"];
    if (!t.contains("price") || !t["price"].is_number_integer() || t["price"].get<int>() < 0)
      fail(at + ".price", "must be a whole number of at least 0");
    d.price = t["price"];
    if (!t.contains("colour") || !t["colour"].is_array() || t["colour"].size() != 3)
      fail(at + ".colour", "must be three numbers [r, g, b]");
    d.colour = {t["colour"][0].get<float>(), t["colour"][1].get<float>(), t["colour"][2].get<float>(), 1};
    d.look = t.value("look", std::string("classic"));
    if (!t.contains("stats") || !t["stats"].is_object()) fail(at + ".stats", "must be an object");
    const json& s = t["stats"];
    d.Speed = num(s, "Speed", at + ".stats");
    d.Acceleration = num(s, "Acceleration", at + ".stats");
    d.Handle = num(s, "Handle", at + ".stats");
    d.Grip = num(s, "Grip", at + ".stats");
    if (!t.contains("drive") || !t["drive"].is_object()) fail(at + ".drive", "must be an object");
    const json& dr = t["drive"];
    d.topSpeedKmh = num(dr, "topSpeedKmh", at + ".drive");
    d.engineForce = num(dr, "engineForce", at + ".drive");
    d.brakeForce = num(dr, "brakeForce", at + ".drive");
    d.maxSteerDegrees = num(dr, "maxSteerDegrees", at + ".drive");
    d.grip = num(dr, "grip", at + ".drive");
    d.mass = num(dr, "mass", at + ".drive");
    if (d.mass <= 0) fail(at + ".drive.mass", "must be above 0");
    out.push_back(d);
  }
  if (out.empty()) fail("tractors", "must hold at least one tractor");
  if (out[0].price != 0) fail("tractors[0].price", "must be 0: the first tractor is always owned");
  return out;
}

}  // namespace furrow
