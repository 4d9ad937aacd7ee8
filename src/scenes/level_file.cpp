/*
 * Turns level files into LevelData and rejects, with a message naming the file, what the game
 * could not play. Load parses one file and passes it to Read, which takes the fields through
 * Reader within fixed limits and then calls Validate for the rules that tie fields together.
 * LoadAll does this for a folder, sorts the result and insists on indexes that count up from 0.
 * The first fault ends the work with an exception, so a caller receives complete data or none.
 */
#include "scenes/level_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/services/json_file.h"
#include "platform/services/json_object_reader.h"

namespace furrow {

using nlohmann::json;

namespace {

std::string CellNames() {
  std::string out;
  for (CellKind k : kCellKinds) out += (out.empty() ? "" : ", ") + std::string(CellKindName(k));
  return out;
}

// The shared object reader plus what levels are made of; every number is read within the
// limits LevelFile names.
class Reader : public JsonObjectReader {
 public:
  using JsonObjectReader::JsonObjectReader;
  using L = LevelFile;

  Vec3 Position(const std::string& key) { return Vector(key, -L::kMaxCoordinate, L::kMaxCoordinate); }
  float Yaw() { return Float("yaw", 0, -L::kMaxYawDegrees, L::kMaxYawDegrees); }
  // A nested reader is given the full field name, so a complaint points at the inner field of this
  // place. Braces evaluate left to right: a bad position is reported before a bad yaw.
  Placement Place(const std::string& key) {
    Reader r(file(), At(key), Field(key));
    return {r.Position("position"), r.Yaw()};
  }
  // Absence is the one thing forgiven here. A place that is present but malformed still fails, so
  // a typing error inside it cannot pass for a missing place.
  std::optional<Placement> OptionalPlace(const std::string& key) {
    if (!Has(key)) return std::nullopt;
    return Place(key);
  }
  std::vector<Placement> Places(const std::string& key) {
    std::vector<Placement> out;
    if (!Has(key)) return out;
    const json& v = List(key, L::kMaxWaypoints);
    for (size_t i = 0; i < v.size(); ++i) {
      Reader r(file(), v[i], Element(key, i));
      out.push_back({r.Position("position"), r.Yaw()});
    }
    return out;
  }
  // An absent list counts as empty. The scale may be left out and is then 1 on each axis; when
  // given, each axis is held between kMinScale and kMaxScale.
  std::vector<PropData> Props(const std::string& key) {
    std::vector<PropData> out;
    if (!Has(key)) return out;
    const json& v = List(key, L::kMaxProps);
    for (size_t i = 0; i < v.size(); ++i) {
      Reader r(file(), v[i], Element(key, i));
      PropData p;
      p.mesh = r.String("mesh", L::kMaxTextBytes);
      p.at = {r.Position("position"), r.Yaw()};
      p.scale = r.Has("scale") ? r.Vector("scale", L::kMinScale, L::kMaxScale) : Vec3{1, 1, 1};
      out.push_back(p);
    }
    return out;
  }
  std::vector<std::string> Texts(const std::string& key) { return Strings(key, L::kMaxTexts, L::kMaxTextBytes); }
  // Cells are named in the file by their behaviour's class name, read here once into the enum.
  CellKind Cell(const std::string& key) {
    const std::string name = String(key, L::kMaxTextBytes);
    if (std::optional<CellKind> kind = CellKindNamed(name)) return *kind;
    Fail(Field(key), "is \"" + name + "\", which is not a field cell; one of " + CellNames());
  }
};

// The words are compared exactly, so "Field" with a capital is refused.
LevelKind ParseKind(Reader& r) {
  std::string k = r.String("kind", LevelFile::kMaxTextBytes);
  if (k == "field") return LevelKind::Field;
  if (k == "transport") return LevelKind::Transport;
  if (k == "drone") return LevelKind::Drone;
  r.Fail(r.Field("kind"), "must be \"field\", \"transport\" or \"drone\", not \"" + k + "\"");
}

}  // namespace

// Gives the cell a machine works, or nothing for an unknown name, the empty one included; Validate
// uses that to check the machine's name too. A level with the machine "Spraying" must therefore
// lay out watering cells.
std::optional<CellKind> LevelFile::CellFor(const std::string& kind) {
  // A hitched sprayer works watering cells; spraying cells make only the drone's fields.
  static const std::map<std::string, CellKind> cells = {
      {"Plaining", CellKind::Tile},         {"Ploughing", CellKind::Plowing},
      {"Seeding", CellKind::Seeding},       {"Watering", CellKind::Watering},
      {"Spraying", CellKind::Watering},     {"Harvesting", CellKind::Harvesting},
  };
  auto it = cells.find(kind);
  if (it == cells.end()) return std::nullopt;
  return it->second;
}

LevelData LevelFile::Load(const std::filesystem::path& path) {
  const std::string file = path.string();
  // The reader's own complaints become this loader's error, message unchanged.
  try {
    return Read(file, JsonFile::ReadOrThrow<LevelFileError>(path));
  } catch (const JsonFieldError& e) {
    throw LevelFileError(e.what());
  }
}

// Fills a LevelData from parsed JSON and validates it. When it is called directly, a field of the
// wrong type or range surfaces as the reader's JsonFieldError, since the translation to
// LevelFileError is done in Load; broken rules from Validate are LevelFileError already.
LevelData LevelFile::Read(const std::string& file, const nlohmann::json& j) {
  LevelData l;
  l.file = file;
  {
    Reader r(file, j, "");
    l.index = r.Int("index", 0, kMaxLevels - 1);
    l.kind = ParseKind(r);
    l.name = r.String("name", kMaxTextBytes);
    l.description = r.String("description", kMaxTextBytes);
    {
      Reader ins(file, r.At("instructions"), "instructions");
      l.StartInstructions = ins.Texts("StartInstructions");
      l.AfterTractorStartInstructions = ins.Texts("AfterTractorStartInstructions");
      l.AfterMachineConnectedInstructions = ins.Texts("AfterMachineConnectedInstructions");
      l.FieldIntroInstructions = ins.Texts("FieldIntroInstructions");
      l.FarmingCompleteInstructions = ins.Texts("FarmingCompleteInstructions");
      l.AfterMachineDisconnectedInstructions = ins.Texts("AfterMachineDisconnectedInstructions");
    }
    // The upper limit is the cell count of the largest possible field. Whether the level's own
    // field is big enough is settled in Validate, once both are known.
    l.MaxSliderValue = r.Int("MaxSliderValue", 1, kMaxRows * kMaxCols);
    l.tractorTrigger = r.Place("tractorTrigger");
    // Read for every kind of level, although the builder uses it only in field levels; transport
    // and drone levels put their delivery or launch point in its role.
    l.connector = r.Place("connector");
    l.machine = r.String("machine", "", kMaxTextBytes);
    l.machineAt = r.OptionalPlace("machineAt");
    if (r.Has("field")) {
      Reader f(file, r.At("field"), "field");
      FieldData fd;
      fd.cell = f.Cell("cell");
      fd.origin = f.Position("origin");
      fd.rows = f.Int("rows", 1, kMaxRows);
      fd.cols = f.Int("cols", 1, kMaxCols);
      fd.pitch = f.Float("pitch", 1.0f, kMinPitch, kMaxPitch);
      l.field = fd;
    }
    l.fieldEntrance = r.OptionalPlace("fieldEntrance");
    l.disconnector = r.OptionalPlace("disconnector");
    l.parking = r.Place("parking");
    l.petrolPump = r.OptionalPlace("petrolPump");
    l.directionsTowardsField = r.Places("directionsTowardsField");
    l.directionsTowardsGarage = r.Places("directionsTowardsGarage");
    l.finishedLook = r.Props("finishedLook");
    l.unfinishedLook = r.Props("unfinishedLook");
    if (r.Has("flyover")) {
      const json& v = r.List("flyover", kMaxWaypoints);
      for (size_t i = 0; i < v.size(); ++i) {
        Reader k(file, v[i], r.Element("flyover", i));
        const float time = k.Float("time", 0, 0, kMaxFlyoverSeconds);
        l.flyover.push_back({time, k.Position("position"), k.Position("lookAt")});
      }
    }
    l.tractorReposition = r.OptionalPlace("tractorReposition");
    l.delivery = r.OptionalPlace("delivery");
    // A list may name several loads, and naming one twice changes nothing. An unknown word fails
    // here; a transport level that names no load fails in Validate.
    if (r.Has("cargo")) {
      for (const std::string& c : r.Texts("cargo")) {
        if (c == "cow") l.Transport_Cow = true;
        else if (c == "milk") l.Transport_Milk = true;
        else if (c == "wheat") l.Transport_Wheat = true;
        else r.Fail(r.Field("cargo"), "holds \"" + c + "\"; a load is \"cow\", \"milk\" or \"wheat\"");
      }
    }
    l.suv = r.OptionalPlace("suv");
    l.staticDrone = r.OptionalPlace("staticDrone");
    l.droneLaunch = r.OptionalPlace("droneLaunch");
    l.props = r.Props("props");
  }
  Validate(l);
  return l;
}

// Throws at the first broken rule. The order matters within it: each optional is tested for
// presence before a later line looks inside. LevelContentBuilder relies on these tests when it
// dereferences the same optionals.
void LevelFile::Validate(const LevelData& l) {
  auto fail = [&](const std::string& field, const std::string& what) {
    throw LevelFileError(l.file + ": field '" + field + "' " + what);
  };
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"StartInstructions", &l.StartInstructions},
      {"AfterTractorStartInstructions", &l.AfterTractorStartInstructions},
      {"AfterMachineConnectedInstructions", &l.AfterMachineConnectedInstructions},
      {"FieldIntroInstructions", &l.FieldIntroInstructions},
      {"FarmingCompleteInstructions", &l.FarmingCompleteInstructions},
      {"AfterMachineDisconnectedInstructions", &l.AfterMachineDisconnectedInstructions},
  };
  for (const auto& [name, list] : lists) {
    if (list->empty()) fail(std::string("instructions.") + name, "must hold at least one text");
    for (const std::string& s : *list)
      if (s.empty()) fail(std::string("instructions.") + name, "holds an empty text");
  }
  // Read's limits already cover the index and the slider value; repeating the tests keeps the
  // rules in force for a LevelData filled in some other way.
  if (l.index < 0) fail("index", "must not be negative");
  if (l.MaxSliderValue < 1) fail("MaxSliderValue", "must be at least 1");
  if (l.name.empty()) fail("name", "must not be empty");

  const bool drone = l.kind == LevelKind::Drone;
  // Works in both directions: a drone level at index 6 is refused, and so is a field level at
  // index 5.
  if (drone != IsDroneLevel(l.index))
    fail("kind", drone ? "is \"drone\", but only levels 5, 14 and 23 bring an SUV and a drone"
                       : "must be \"drone\" for levels 5, 14 and 23");

  // Shared by field and drone levels, which differ in the cell they want. The presence test comes
  // first because the lines after it dereference the field.
  auto needField = [&](CellKind cellWanted) {
    if (!l.field) fail("field", "is missing");
    if (!l.fieldEntrance) fail("fieldEntrance", "is missing");
    if (l.field->rows < 1 || l.field->cols < 1) fail("field.rows", "and field.cols must be at least 1");
    if (l.field->pitch <= 0) fail("field.pitch", "must be above 0");
    if (l.field->cell != cellWanted)
      fail("field.cell", "is \"" + std::string(CellKindName(l.field->cell)) + "\", but this level needs \"" +
                             CellKindName(cellWanted) + "\"");
    // A harvested field finishes on the cut that reaches the target; the others on the pass after it.
    const bool harvesting = l.field->cell == CellKind::Harvesting;
    // With a target of 100, a harvested field needs 100 cells and another kind 101. A field of 10
    // by 10 therefore suits harvesting but is refused for ploughing.
    const int need = harvesting ? l.MaxSliderValue : l.MaxSliderValue + 1;
    if (l.field->cellCount() < need)
      fail("field", "has " + std::to_string(l.field->cellCount()) + " cells; MaxSliderValue " +
                        std::to_string(l.MaxSliderValue) + " needs at least " + std::to_string(need));
    if (l.flyover.size() < 2) fail("flyover", "needs at least two keys for the field introduction");
  };

  switch (l.kind) {
    case LevelKind::Field: {
      const std::optional<CellKind> cell = CellFor(l.machine);
      if (!cell) fail("machine", "must be one of Plaining, Ploughing, Seeding, Watering, Spraying, Harvesting");
      if (!l.machineAt) fail("machineAt", "is missing");
      if (!l.disconnector) fail("disconnector", "is missing");
      needField(*cell);
      if (l.tractorReposition || l.delivery) fail("delivery", "belongs only to transport levels");
      break;
    }
    case LevelKind::Transport:
      if (!l.tractorReposition) fail("tractorReposition", "is missing");
      if (!l.delivery) fail("delivery", "is missing");
      if (!l.Transport_Cow && !l.Transport_Milk && !l.Transport_Wheat) fail("cargo", "must name a load");
      // The builder lays out a field whenever one is present, whatever the level's kind, so a
      // stray one has to be refused here.
      if (l.field) fail("field", "does not belong in a transport level");
      break;
    case LevelKind::Drone:
      if (!l.suv) fail("suv", "is missing");
      if (!l.staticDrone) fail("staticDrone", "is missing");
      if (!l.droneLaunch) fail("droneLaunch", "is missing");
      needField(CellKind::Spraying);
      break;
  }
}

namespace {

// True when the file's name carries its index ("level_07.json" for 7).
bool NamedForItsIndex(const LevelData& l) {
  char name[32];
  // The whole name is compared, padding included: "level_7.json" does not count as named for index
  // 7.
  std::snprintf(name, sizeof name, "level_%02d.json", l.index);
  return std::filesystem::path(l.file).filename() == name;
}

}  // namespace

std::vector<LevelData> LevelFile::LoadAll(const std::filesystem::path& folder) {
  std::error_code ec;
  // With the error code passed in, a missing folder gives false instead of a filesystem exception,
  // so the caller gets a LevelFileError in this case too.
  if (!std::filesystem::is_directory(folder, ec)) throw LevelFileError(folder.string() + ": is not a folder of levels");
  std::vector<std::filesystem::path> files;
  // Every entry with a level's name is read, so a folder or a broken link in a level's place is
  // reported by its name instead of being skipped into a gap.
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("level_", 0) == 0 && e.path().extension() == ".json") files.push_back(e.path());
  }
  if (files.size() > static_cast<size_t>(kMaxLevels))
    throw LevelFileError(folder.string() + ": holds " + std::to_string(files.size()) + " level files; the limit is " +
                         std::to_string(kMaxLevels));
  // A directory is listed in no fixed order. Sorting the paths first means that, of several bad
  // files, the same one is reported on each run.
  std::sort(files.begin(), files.end());
  std::vector<LevelData> levels;
  for (const auto& f : files) levels.push_back(Load(f));
  // Stable, so files with one index stay in name order.
  std::stable_sort(levels.begin(), levels.end(), [](const LevelData& a, const LevelData& b) { return a.index < b.index; });
  const std::string rule = " (level indexes run from 0 without gaps or repeats)";
  for (size_t i = 0; i < levels.size(); ++i) {
    // Equal indexes are neighbours after the sort. This test must come before the gap test: with
    // 0, 1, 1, 3 the second 1 would otherwise be reported as "expected 2", hiding that two files
    // share an index.
    if (i > 0 && levels[i].index == levels[i - 1].index) {
      // Of two files with one index, the one whose name says otherwise holds the wrong one.
      const bool firstRight = NamedForItsIndex(levels[i - 1]);
      // If level_03.json and level_04.json both hold 4, the first is blamed, as the second's name
      // agrees with its index. When the first file's name fits, or neither does, the later file is
      // blamed.
      const LevelData& wrong = firstRight || !NamedForItsIndex(levels[i]) ? levels[i] : levels[i - 1];
      // Compares addresses, which works because both references point into the levels vector.
      const LevelData& other = &wrong == &levels[i] ? levels[i - 1] : levels[i];
      throw LevelFileError(wrong.file + ": field 'index' is " + std::to_string(wrong.index) + ", which " + other.file +
                           " has too" + rule);
    }
    // With 0, 1, 3 the third file is reported as holding 3 where 2 was expected. A set starting at
    // 1 fails on its first file.
    if (levels[i].index != static_cast<int>(i))
      throw LevelFileError(levels[i].file + ": field 'index' is " + std::to_string(levels[i].index) + ", expected " +
                           std::to_string(i) + rule);
  }
  // The loops above do nothing for an empty folder, so it arrives here and fails instead of
  // returning an empty list.
  if (levels.empty()) throw LevelFileError(folder.string() + ": holds no level_*.json files");
  return levels;
}

}  // namespace furrow
