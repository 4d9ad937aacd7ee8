#include "scenes/level_file.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace furrow {

using nlohmann::json;

namespace {

std::string CellNames() {
  std::string out;
  for (CellKind k : kCellKinds) out += (out.empty() ? "" : ", ") + std::string(CellKindName(k));
  return out;
}

// Reads one JSON object, naming the file and field in every complaint, and refusing keys it does
// not know so that a misspelt field is reported instead of silently ignored.
class Reader {
 public:
  Reader(const std::string& file, const json& j, std::string path) : file_(file), j_(j), path_(std::move(path)) {
    if (!j_.is_object()) Fail("must be an object");
  }
  ~Reader() noexcept(false) {
    if (std::uncaught_exceptions() > 0) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key())) Fail(Field(it.key()), "is not a known field");
  }

  [[noreturn]] void Fail(const std::string& what) const { Fail(path_.empty() ? "(top)" : path_, what); }
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw LevelFileError(file_ + ": field '" + field + "' " + what);
  }
  std::string Field(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  bool Has(const std::string& key) const { return j_.contains(key); }
  const json& At(const std::string& key) {
    used_.insert(key);
    if (!j_.contains(key)) Fail(Field(key), "is missing");
    return j_.at(key);
  }

  int Int(const std::string& key) {
    const json& v = At(key);
    if (!v.is_number_integer()) Fail(Field(key), "must be a whole number");
    return v.get<int>();
  }
  float Float(const std::string& key, float fallback) {
    if (!Has(key)) return fallback;
    const json& v = At(key);
    if (!v.is_number()) Fail(Field(key), "must be a number");
    return v.get<float>();
  }
  std::string String(const std::string& key) {
    const json& v = At(key);
    if (!v.is_string()) Fail(Field(key), "must be a text");
    return v.get<std::string>();
  }
  std::string String(const std::string& key, const std::string& fallback) { return Has(key) ? String(key) : fallback; }
  std::vector<std::string> Strings(const std::string& key) {
    const json& v = At(key);
    if (!v.is_array()) Fail(Field(key), "must be a list of texts");
    std::vector<std::string> out;
    for (const json& e : v) {
      if (!e.is_string()) Fail(Field(key), "must hold only texts");
      out.push_back(e.get<std::string>());
    }
    return out;
  }
  Vec3 Vector(const std::string& key) {
    const json& v = At(key);
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      Fail(Field(key), "must be three numbers [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }
  Vec3 Vector(const std::string& key, Vec3 fallback) { return Has(key) ? Vector(key) : fallback; }

  Placement Place(const std::string& key) {
    Reader r(file_, At(key), Field(key));
    return {r.Vector("position"), r.Float("yaw", 0)};
  }
  std::optional<Placement> OptionalPlace(const std::string& key) {
    if (!Has(key)) return std::nullopt;
    return Place(key);
  }
  std::vector<Placement> Places(const std::string& key) {
    std::vector<Placement> out;
    if (!Has(key)) return out;
    const json& v = At(key);
    if (!v.is_array()) Fail(Field(key), "must be a list");
    for (size_t i = 0; i < v.size(); ++i) {
      Reader r(file_, v[i], Field(key) + "[" + std::to_string(i) + "]");
      out.push_back({r.Vector("position"), r.Float("yaw", 0)});
    }
    return out;
  }
  std::vector<PropData> Props(const std::string& key) {
    std::vector<PropData> out;
    if (!Has(key)) return out;
    const json& v = At(key);
    if (!v.is_array()) Fail(Field(key), "must be a list");
    for (size_t i = 0; i < v.size(); ++i) {
      Reader r(file_, v[i], Field(key) + "[" + std::to_string(i) + "]");
      PropData p;
      p.mesh = r.String("mesh");
      p.at = {r.Vector("position"), r.Float("yaw", 0)};
      p.scale = r.Vector("scale", {1, 1, 1});
      out.push_back(p);
    }
    return out;
  }
  Reader Child(const std::string& key) { return Reader(file_, At(key), Field(key)); }
  // Cells are named in the file by their behaviour's class name, read here once into the enum.
  CellKind Cell(const std::string& key) {
    const std::string name = String(key);
    if (std::optional<CellKind> kind = CellKindNamed(name)) return *kind;
    Fail(Field(key), "is \"" + name + "\", which is not a field cell; one of " + CellNames());
  }

 private:
  const std::string& file_;
  const json& j_;
  std::string path_;
  std::set<std::string> used_;
};

LevelKind ParseKind(Reader& r) {
  std::string k = r.String("kind");
  if (k == "field") return LevelKind::Field;
  if (k == "transport") return LevelKind::Transport;
  if (k == "drone") return LevelKind::Drone;
  r.Fail("kind", "must be \"field\", \"transport\" or \"drone\", not \"" + k + "\"");
}

}  // namespace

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
  std::ifstream in(path);
  if (!in) throw LevelFileError(file + ": cannot be read");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::parse_error& e) {
    throw LevelFileError(file + ": is not valid JSON (" + e.what() + ")");
  }

  LevelData l;
  l.file = file;
  {
    Reader r(file, j, "");
    l.index = r.Int("index");
    l.kind = ParseKind(r);
    l.name = r.String("name");
    l.description = r.String("description");
    {
      Reader ins = r.Child("instructions");
      l.StartInstructions = ins.Strings("StartInstructions");
      l.AfterTractorStartInstructions = ins.Strings("AfterTractorStartInstructions");
      l.AfterMachineConnectedInstructions = ins.Strings("AfterMachineConnectedInstructions");
      l.FieldIntroInstructions = ins.Strings("FieldIntroInstructions");
      l.FarmingCompleteInstructions = ins.Strings("FarmingCompleteInstructions");
      l.AfterMachineDisconnectedInstructions = ins.Strings("AfterMachineDisconnectedInstructions");
    }
    l.MaxSliderValue = r.Int("MaxSliderValue");
    l.tractorTrigger = r.Place("tractorTrigger");
    l.connector = r.Place("connector");
    l.machine = r.String("machine", "");
    l.machineAt = r.OptionalPlace("machineAt");
    if (r.Has("field")) {
      Reader f = r.Child("field");
      FieldData fd;
      fd.cell = f.Cell("cell");
      fd.origin = f.Vector("origin");
      fd.rows = f.Int("rows");
      fd.cols = f.Int("cols");
      fd.pitch = f.Float("pitch", 1.0f);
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
      const json& v = r.At("flyover");
      if (!v.is_array()) r.Fail("flyover", "must be a list");
      for (size_t i = 0; i < v.size(); ++i) {
        Reader k(file, v[i], "flyover[" + std::to_string(i) + "]");
        l.flyover.push_back({k.Float("time", 0), k.Vector("position"), k.Vector("lookAt")});
      }
    }
    l.tractorReposition = r.OptionalPlace("tractorReposition");
    l.delivery = r.OptionalPlace("delivery");
    if (r.Has("cargo")) {
      for (const std::string& c : r.Strings("cargo")) {
        if (c == "cow") l.Transport_Cow = true;
        else if (c == "milk") l.Transport_Milk = true;
        else if (c == "wheat") l.Transport_Wheat = true;
        else r.Fail("cargo", "holds \"" + c + "\"; a load is \"cow\", \"milk\" or \"wheat\"");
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
  if (l.index < 0) fail("index", "must not be negative");
  if (l.MaxSliderValue < 1) fail("MaxSliderValue", "must be at least 1");
  if (l.name.empty()) fail("name", "must not be empty");

  const bool drone = l.kind == LevelKind::Drone;
  if (drone != IsDroneLevel(l.index))
    fail("kind", drone ? "is \"drone\", but only levels 5, 14 and 23 bring an SUV and a drone"
                       : "must be \"drone\" for levels 5, 14 and 23");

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

std::vector<LevelData> LevelFile::LoadAll(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) throw LevelFileError(folder.string() + ": is not a folder of levels");
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (e.is_regular_file() && n.rfind("level_", 0) == 0 && e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<LevelData> levels;
  for (const auto& f : files) levels.push_back(Load(f));
  std::sort(levels.begin(), levels.end(), [](const LevelData& a, const LevelData& b) { return a.index < b.index; });
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i].index != static_cast<int>(i))
      throw LevelFileError(levels[i].file + ": field 'index' is " + std::to_string(levels[i].index) + ", expected " +
                           std::to_string(i) + " (level indexes run from 0 without gaps or repeats)");
  if (levels.empty()) throw LevelFileError(folder.string() + ": holds no level_*.json files");
  return levels;
}

}  // namespace furrow
