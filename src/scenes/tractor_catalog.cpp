/*
 * Turns the tractors' JSON document into a checked list of TractorData, kept in file order. Load
 * parses the document and passes each element of "tractors" to ReadTractor, which reads it field
 * by field through JsonObjectReader within TractorCatalog's bounds. A field error met on the way
 * leaves Load as a std::runtime_error with the same text. The list as a whole is checked last.
 */
#include "scenes/tractor_catalog.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/json_file.h"
#include "platform/services/json_object_reader.h"

namespace furrow {

using nlohmann::json;

namespace {

// The body styles the art code makes a "tractor_<look>" mesh for.
constexpr const char* kLooks[] = {"compact", "classic", "heavy", "modern"};

TractorData ReadTractor(const std::string& file, const json& node, const std::string& at) {
  using C = TractorCatalog;
  TractorData d;
  // The reader refuses unknown keys as it goes out of scope, so it must go before `return d`:
  // a destructor that throws after the return value is built leaks that value (clang).
  {
    JsonObjectReader t(file, node, at);
    d.name = t.String("name", C::kMaxNameBytes);
    if (d.name.empty()) t.Fail(t.Field("name"), "must not be empty");
    d.price = t.Int("price", 0, C::kMaxPrice);
    const json& colour = t.At("colour");
    // The shape is checked before Vector reads it, so a colour of two or four numbers is refused
    // with this message.
    if (!colour.is_array() || colour.size() != 3) t.Fail(t.Field("colour"), "must be three numbers [r, g, b] from 0 to 1");
    const Vec3 rgb = t.Vector("colour", 0, 1);
    // The file has no alpha; it is fixed at 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
    d.colour = {rgb.x, rgb.y, rgb.z, 1};
    d.look = t.String("look", "classic", C::kMaxNameBytes);
    bool known = false;
    // The comparison is exact, so "Classic" is refused. A new style has to go into kLooks and into
    // the message below.
    for (const char* look : kLooks) known = known || d.look == look;
    if (!known) t.Fail(t.Field("look"), "is \"" + d.look + "\"; a look is compact, classic, heavy or modern");
    {
      // Each nested reader has a block of its own, so its check for unknown keys runs before the
      // next object is opened.
      JsonObjectReader s(file, t.At("stats"), t.Field("stats"));
      d.Speed = s.Float("Speed", 0, 1);
      d.Acceleration = s.Float("Acceleration", 0, 1);
      d.Handle = s.Float("Handle", 0, 1);
      d.Grip = s.Float("Grip", 0, 1);
    }
    {
      JsonObjectReader dr(file, t.At("drive"), t.Field("drive"));
      d.topSpeedKmh = dr.Float("topSpeedKmh", 1, C::kMaxTopSpeedKmh);
      d.engineForce = dr.Float("engineForce", 1, C::kMaxForce);
      d.brakeForce = dr.Float("brakeForce", 0, C::kMaxForce);
      d.maxSteerDegrees = dr.Float("maxSteerDegrees", 1, C::kMaxSteerDegrees);
      d.grip = dr.Float("grip", C::kMinGrip, C::kMaxGrip);
      d.mass = dr.Float("mass", C::kMinMass, C::kMaxMass);
    }
  }
  return d;
}

}  // namespace

std::vector<TractorData> TractorCatalog::Load(const std::filesystem::path& path) {
  const std::string file = path.string();
  const json j = JsonFile::ReadOrThrow<std::runtime_error>(path);
  std::vector<TractorData> out;
  try {
    JsonObjectReader top(file, j, "");
    const json& list = top.List("tractors", kMaxTractors);
    for (size_t i = 0; i < list.size(); ++i) out.push_back(ReadTractor(file, list[i], top.Element("tractors", i)));
  } catch (const JsonFieldError& e) {
    throw std::runtime_error(e.what());
  }
  if (out.empty()) throw std::runtime_error(file + ": field 'tractors' must hold at least one tractor");
  if (out[0].price != 0) throw std::runtime_error(file + ": field 'tractors[0].price' must be 0: the first tractor is always owned");
  return out;
}

}  // namespace furrow
