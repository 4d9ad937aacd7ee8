// The garage's tractors come from data/tractors.json; a wrong value is refused with the file and
// the field, so a price above 32 bits cannot sell a tractor for 1.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/tractor_catalog.h"

using namespace furrow;
using nlohmann::json;

namespace {

// Checks the tractor catalogue loader from both sides: the shipped JSON must load with known
// values, and damaged copies of it must be refused. Each damaged case starts from a fresh parse of
// the shipped file, is spoiled in one place and turned back into text, so the refusal can be
// traced to that change. The texts are then written one after another to a single temporary file,
// loaded, and the exception's message compared with the fragments listed for the case.
json Shipped() {
  std::ifstream in(FURROW_DATA_DIR "/tractors.json");
  // Throws if the file cannot be opened or parsed. The case table is built outside the try block
  // below, so such a throw ends that test instead of passing as a refusal.
  return json::parse(in);
}

TEST(TractorCatalog, TheShippedFileLoads) {
  const std::vector<TractorData> t = TractorCatalog::Load(FURROW_DATA_DIR "/tractors.json");
  // Fatal on purpose: with fewer than six entries, t[5] below would read past the end.
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].price, 0);
  EXPECT_EQ(t[5].price, 10000);
  EXPECT_EQ(t[5].look, "modern");
}

TEST(TractorCatalog, AWrongValueIsRefusedByFileAndField) {
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const auto file = std::filesystem::temp_directory_path() / ("furrow_tractors_test_" + std::to_string(getpid()) + ".json");
  // The shipped file after `spoil`, with the marker number replaced by `raw`.
  auto text = [](std::function<void(json&)> spoil, const std::string& raw = "") {
    json j = Shipped();
    spoil(j);
    std::string t = j.dump(2);
    // Some numbers cannot be held in a json value: 1e999 is beyond a double, and infinity would be
    // dumped as null. Such a case stores the nine-digit marker and swaps it in the text, so
    // 123456789 becomes 1e999. Only the first match is replaced; an empty `raw` leaves the text
    // alone.
    if (const size_t at = t.find("123456789"); !raw.empty() && at != std::string::npos) t.replace(at, 9, raw);
    return t;
  };
  const struct {
    const char* what;
    std::string content;
    std::vector<std::string> mentions;  // besides the file
  } cases[] = {
      {"a price above 32 bits", text([](json& j) { j["tractors"][1]["price"] = 4294967297ull; }),
       {"'tractors[1].price'", "from 0 to 1000000"}},
      {"a price that overflows", text([](json& j) { j["tractors"][1]["price"] = 123456789; }, "1e999"),
       {"'tractors[1].price'", "number overflow"}},
      {"a negative price", text([](json& j) { j["tractors"][2]["price"] = -1; }), {"'tractors[2].price'"}},
      {"a price with a fraction", text([](json& j) { j["tractors"][2]["price"] = 1.5; }), {"'tractors[2].price'"}},
      {"a colour of texts", text([](json& j) { j["tractors"][0]["colour"][0] = "x"; }), {"'tractors[0].colour[0]'"}},
      {"a colour of booleans", text([](json& j) { j["tractors"][0]["colour"] = {true, false, true}; }),
       {"'tractors[0].colour[0]'", "from 0 to 1"}},
      {"a colour of two", text([](json& j) { j["tractors"][0]["colour"] = {0.5, 0.5}; }), {"'tractors[0].colour'"}},
      {"a colour beyond 1", text([](json& j) { j["tractors"][3]["colour"][2] = 255; }), {"'tractors[3].colour[2]'"}},
      {"a look as a number", text([](json& j) { j["tractors"][0]["look"] = -1; }), {"'tractors[0].look'", "text"}},
      {"an unknown look", text([](json& j) { j["tractors"][0]["look"] = "shiny"; }), {"'tractors[0].look'", "compact"}},
      {"an empty name", text([](json& j) { j["tractors"][4]["name"] = ""; }), {"'tractors[4].name'"}},
      {"a stat beyond the bar", text([](json& j) { j["tractors"][1]["stats"]["Speed"] = 2; }),
       {"'tractors[1].stats.Speed'", "from 0 to 1"}},
      {"a stat as a text", text([](json& j) { j["tractors"][1]["stats"]["Grip"] = "high"; }), {"'tractors[1].stats.Grip'"}},
      {"no mass", text([](json& j) { j["tractors"][1]["drive"]["mass"] = 0; }), {"'tractors[1].drive.mass'"}},
      {"a mass beyond a float", text([](json& j) { j["tractors"][1]["drive"]["mass"] = 1e300; }),
       {"'tractors[1].drive.mass'", "from 100 to 100000"}},
      {"a misspelt field", text([](json& j) { j["tractors"][2]["prise"] = 5; }), {"'tractors[2].prise'", "not a known field"}},
      // A name too long to live inside its string: the refusal must not lose it (the sanitizers' leak check).
      {"a misspelt field beside a long name", text([](json& j) {
         j["tractors"][2]["name"] = "Meadow 65 Deluxe with the wide cab";
         // Adds a key and leaves the price itself in place, so the unknown name is what has to be
         // refused.
         j["tractors"][2]["prise"] = 5;
       }),
       {"'tractors[2].prise'", "not a known field"}},
      {"drive as a list", text([](json& j) { j["tractors"][2]["drive"] = {1, 2}; }), {"'tractors[2].drive'", "object"}},
      {"a tractor as a number", text([](json& j) { j["tractors"][2] = 7; }), {"'tractors[2]'", "object"}},
      {"no tractors", text([](json& j) { j["tractors"] = json::array(); }), {"'tractors'", "at least one"}},
      {"tractors as a text", text([](json& j) { j["tractors"] = "all"; }), {"'tractors'", "list"}},
      {"too many tractors", text([](json& j) { j["tractors"] = json(std::vector<json>(65, j["tractors"][0])); }),
       {"'tractors'", "the limit is 64"}},
      {"the first not free", text([](json& j) { j["tractors"][0]["price"] = 10; }), {"'tractors[0].price'", "must be 0"}},
      {"trailing text", text([](json&) {}) + "]", {"not valid JSON"}},
      {"not JSON", "{ \"tractors\": [", {"not valid JSON"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before Load reads it.
    std::ofstream(file, std::ios::trunc) << c.content;
    try {
      TractorCatalog::Load(file);
      // Reached only when Load returns normally; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      // rfind with position 0 matches only at the start, so the message must begin with the path
      // and a colon.
      EXPECT_EQ(m.rfind(file.string() + ": ", 0), 0u) << m;
      for (const std::string& want : c.mentions) EXPECT_NE(m.find(want), std::string::npos) << want << " in: " << m;
    }
  }
  std::filesystem::remove(file);
  // The path must be free first, because a directory cannot be created over a regular file.
  std::filesystem::create_directory(file);
  EXPECT_THROW(TractorCatalog::Load(file), std::runtime_error) << "a folder";
  std::filesystem::remove(file);
}

}  // namespace
