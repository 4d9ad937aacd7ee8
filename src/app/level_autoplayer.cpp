#include "app/level_autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "camera/tractor_arrow.h"
#include "farming/connector_trigger.h"
#include "farming/field_cell.h"
#include "farming/petrolpump_trigger.h"
#include "level/gameplay_manager.h"
#include "platform/core/angles.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vocabulary/names.h"
#include "vocabulary/tags.h"

namespace furrow {

namespace {

constexpr float kPressInterval = 0.35f;  // a person reads a line before pressing next
constexpr double kWaypointPatience = 30.0;  // seconds on one waypoint of a field before giving it up
constexpr double kReplanAfter = 25.0;  // seconds without a cell worked before the rows are planned again

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

float Heading(const GameObject& o) {
  Vec3 f = o.transform.forward();
  return std::atan2(f.x, f.z) * kRad2Deg;
}

float Bearing(const Vec3& from, const Vec3& to) {
  Vec3 d = to - from;
  return std::atan2(d.x, d.z) * kRad2Deg;
}

// The cells a player can see still waiting to be worked: cell objects whose volume is still on.
bool IsCell(const GameObject& o) { return o.GetComponent<FieldCell>() != nullptr; }

bool Unworked(const GameObject& o, const BoxCollider* volume) {
  return o.activeInHierarchy() && volume && volume->enabled();
}

// The drone's hold buttons: turn left, turn right, accelerate, brake.
enum DroneButton {
  kLeft = AutoplayHands::kDroneLeft,
  kRight = AutoplayHands::kDroneRight,
  kRace = AutoplayHands::kDroneRace,
  kBrake = AutoplayHands::kDroneBrake
};
constexpr float kDroneLane = 1.6f;    // the sprayer covers two metres; lanes overlap a little
constexpr float kDroneCruise = 7.0f;  // m/s along a lane

}  // namespace

std::unique_ptr<Autoplayer> MakeLevelAutoplayer(AutoplayInput input, World& world) {
  return std::make_unique<LevelAutoplayer>(MakeAutoplayHands(input, world));
}

void LevelAutoplayer::Say(const std::string& what) {
  std::printf("[autoplay %7.2fs] %s\n", clock_->time - begin_, what.c_str());
  std::fflush(stdout);
}

void LevelAutoplayer::SetPhase(Phase p, const std::string& what) {
  if (p == phase_) return;
  phase_ = p;
  phaseSince_ = clock_->time;
  doing_ = what;
  Say(what);
}

GameObject* LevelAutoplayer::Shown(World& world, const char* name) { return screen_.Shown(world, name); }

void LevelAutoplayer::CollectCells(World& world) {
  cells_.clear();
  for (const auto& o : world.objects())
    if (!o->IsDestroyed() && IsCell(*o)) cells_.push_back({o.get(), o->GetComponent<BoxCollider>()});
}

void LevelAutoplayer::BeginLevel(World& world) {
  screen_.Clear();
  cells_.clear();
  pumps_.clear();
  std::vector<Petrolpump_Trigger*> pumps;
  world.FindAll(pumps, true);
  for (Petrolpump_Trigger* p : pumps) pumps_.push_back(p->gameObject());
  fieldPlanned_ = false;
  pumpVisited_ = false;
  detourUntil_ = walkMarkAt_ = 0.0;
  detours_ = 0;
  walkMark_ = Vec3{1e9f, 0, 1e9f};
  lastTarget_ = nullptr;
  hitchStage_ = 0;
  haveCellGoal_ = false;
  for (bool& held : droneHeld_) held = false;
  dronePlanned_ = false;
  droneSeen_ = false;
  droneTurn_ = 0;
  droneBackOffUntil_ = 0.0;
  clock_ = &world.time();
  begin_ = world.time().time;
  Say("level starts");
  doing_ = "starting the level";
  phase_ = Phase::Starting;  // so the opening instructions are logged like every other phase
  message_.clear();
}

bool LevelAutoplayer::Press(World& world, const char* name) {
  if (world.time().unscaledTime - lastPress_ < kPressInterval) return false;
  if (!hands_->Press(world, name)) return false;
  lastPress_ = world.time().unscaledTime;
  return true;
}

void LevelAutoplayer::Walk(World& world, const Vec3& to) {
  GameObject* farmer = Shown(world, "PlayerFarmer");
  if (!farmer) return;
  Vec3 d = Flat(to - farmer->transform.position());
  if (d.Length() < 0.2f) return;
  // The stick pushes relative to the farmer's camera.
  Vec3 fwd = Vec3::Forward(), right = Vec3::Right();
  if (GameObject* cam = Shown(world, "FarmerCamera")) {
    fwd = Flat(cam->transform.forward()).Normalized();
    if (fwd.SqrLength() < 1e-6f) fwd = Vec3::Forward();
    right = Cross(Vec3::Up(), fwd);
  }
  Vec3 dir = d.Normalized();
  // Walking into something (the trailer between him and the tractor): a person steps aside,
  // clear of it, and walks on; when that side is blocked too, the other side, further.
  const Vec3 at = farmer->transform.position();
  const double now = clock_->time;
  if (now < detourUntil_) {
    dir = detourDir_;
  } else if (Flat(at - walkMark_).Length() > 0.5f) {
    walkMark_ = at;
    walkMarkAt_ = now;
  } else if (now - walkMarkAt_ > 1.0) {
    detourSide_ = -detourSide_;
    ++detours_;
    detourDir_ = (Cross(Vec3::Up(), dir) * detourSide_ - dir * 0.3f).Normalized();
    detourUntil_ = now + std::min(1.0 + 0.5 * detours_, 4.0);
    walkMark_ = at;
    walkMarkAt_ = detourUntil_;
    Say(detourSide_ > 0 ? "the way to the tractor is blocked: stepping aside to the right"
                        : "the way to the tractor is blocked: stepping aside to the left");
    dir = detourDir_;
  }
  hands_->Walk({Dot(dir, right), Dot(dir, fwd)});
}

float LevelAutoplayer::DriveTo(GameObject& vehicle, const Vec3& to, float cruise, bool reverse) {
  Vec3 pos = vehicle.transform.position();
  float dist = Flat(to - pos).Length();
  float heading = Heading(vehicle) + (reverse ? 180.0f : 0.0f);
  float err = angles::DeltaAngle(heading, Bearing(pos, to));
  float steer = std::clamp(err / 30.0f, -1.0f, 1.0f);
  if (reverse) steer = -steer;  // backing up, the wheels steer the rear the other way
  float speed = 0;
  if (auto* vc = vehicle.GetComponent<VehicleController>()) speed = std::fabs(vc->forwardSpeed());
  // Slow for sharp turns and near the goal, like a careful driver.
  float want = cruise * std::clamp(dist / 12.0f, 0.35f, 1.0f) * (std::fabs(err) > 60 ? 0.5f : 1.0f);
  // A goal close by and off to the side lies inside the turn: slow right down or circle it for ever.
  const bool insideTurn = std::fabs(err) > 60 && dist < 8.0f;
  if (insideTurn) want = std::min(want, 2.0f);
  float pedal = speed < want ? 1.0f : (speed > want + (insideTurn ? 1.0f : 3.0f) ? -0.3f : 0.2f);
  if (reverse) pedal = speed < want ? -1.0f : 0.0f;

  // Stuck against something: back off with the wheels turned, then try again.
  if (clock_->time < reverseUntil_) {
    hands_->Drive(-steer, reverse ? 1.0f : -1.0f);
    return dist;
  }
  hands_->Drive(steer, pedal);
  if (Flat(pos - stuckAt_).Length() > 1.0f) {
    stuckAt_ = pos;
    stuckSince_ = clock_->time;
  } else if (clock_->time - stuckSince_ > 4.0) {
    reverseUntil_ = static_cast<float>(clock_->time + 2.0);
    stuckSince_ = clock_->time + 2.0;
  }
  return dist;
}

void LevelAutoplayer::Hitch(World& world, GameObject& vehicle, GameObject& connector) {
  (void)world;
  // Line up in front of the hitching point, facing away from the machine, then back onto it.
  Vec3 p = connector.transform.position();
  Vec3 f = Flat(connector.transform.forward()).Normalized();
  Vec3 side = Cross(Vec3::Up(), f);
  if (hitchStage_ == 0) {
    if (DriveTo(vehicle, p + f * 10.0f + side * 7.0f, 18) < 3.0f) hitchStage_ = 1;
  } else if (hitchStage_ == 1) {
    if (DriveTo(vehicle, p + f * 20.0f, 12) < 3.0f) hitchStage_ = 2;
  } else {
    DriveTo(vehicle, p, 6, true);
  }
}

GameObject* LevelAutoplayer::VisiblePump(World& world) {
  (void)world;
  for (const Ref<GameObject>& p : pumps_) {
    GameObject* o = p.Get();
    if (!o || !o->activeInHierarchy()) continue;
    if (const BoxCollider* c = o->GetComponent<BoxCollider>(); c && c->enabled()) return o;
  }
  return nullptr;
}

GameObject* LevelAutoplayer::WorkingMachine(World& world) {
  if (GameObject* m = machine_.Get(); m && m->activeInHierarchy()) return m;
  machine_ = nullptr;
  for (const auto& o : world.objects())
    if (o->activeInHierarchy() && o->tag == tag::Machine && o->GetComponent<BoxCollider>()) {
      machine_ = o.get();
      return o.get();
    }
  return nullptr;
}

LevelAutoplayer::Outline LevelAutoplayer::UnworkedOutline() const {
  Outline out{1e9f, -1e9f, 1e9f, -1e9f, 0};
  for (const Cell& c : cells_) {
    const GameObject* o = c.object.Get();
    if (!o || !Unworked(*o, c.volume)) continue;
    Vec3 p = o->transform.position();
    out.minX = std::min(out.minX, p.x), out.maxX = std::max(out.maxX, p.x);
    out.minZ = std::min(out.minZ, p.z), out.maxZ = std::max(out.maxZ, p.z);
    ++out.cells;
  }
  return out;
}

void LevelAutoplayer::PlanField(World& world, GameObject& vehicle) {
  fieldPlanned_ = true;
  CollectCells(world);
  path_.clear();
  pathIndex_ = 0;
  waypointSince_ = world.time().time;
  // The field's outline is what its cells cover.
  const auto [minX, maxX, minZ, maxZ, cells] = UnworkedOutline();
  if (cells == 0) return;
  // Rows a little narrower than the machine, run up and down the long side of the field, each
  // ending past the edge by the machine's trailing distance so the machine reaches the last cell.
  float width = 2.4f, trail = 4.0f;
  if (GameObject* m = WorkingMachine(world)) {
    const BoxCollider* c = m->GetComponent<BoxCollider>();
    width = std::max(1.0f, c->size.x * m->transform.lossyScale().x * 0.8f);
    trail = std::max(0.0f, Dot(vehicle.transform.position() - m->transform.position(), vehicle.transform.forward()));
  }
  // Big fields: rings spiralling inwards a machine's width apart (gentle corners). Fields too small
  // for a ring: rows up and down the long side, each ending past the edge by the machine's trailing
  // distance so the machine reaches the last cell.
  const float turn = 4.5f;  // rounder than the tightest lock
  for (int ring = 0;; ++ring) {
    float x0 = minX + width * 0.5f + ring * width, x1 = maxX - width * 0.5f - ring * width;
    float z0 = minZ + width * 0.5f + ring * width, z1 = maxZ - width * 0.5f - ring * width;
    if (x1 - x0 < 2 * turn || z1 - z0 < 2 * turn) break;
    path_.push_back({x0, 0, z0});
    path_.push_back({x0, 0, z1});
    path_.push_back({x1, 0, z1});
    path_.push_back({x1, 0, z0});
  }
  if (path_.empty()) {
    const bool alongX = (maxX - minX) >= (maxZ - minZ);
    const float a0 = alongX ? minX : minZ, a1 = alongX ? maxX : maxZ;
    const float b0 = alongX ? minZ : minX, b1 = alongX ? maxZ : maxX;
    const float margin = trail + 3.0f;
    auto point = [&](float a, float b) { return alongX ? Vec3{a, 0, b} : Vec3{b, 0, a}; };
    // Enter from the end nearest the tractor.
    Vec3 pos = vehicle.transform.position();
    const float along = alongX ? pos.x : pos.z;
    bool forward = std::fabs(along - a0) < std::fabs(along - a1);
    for (float b = b0 + width * 0.4f; b <= b1 + width * 0.4f; b += width) {
      float lane = std::min(b, b1);
      path_.push_back(point(forward ? a0 - 3.0f : a1 + 3.0f, lane));
      path_.push_back(point(forward ? a1 + margin : a0 - margin, lane));
      forward = !forward;
    }
  }
  char line[160];
  std::snprintf(line, sizeof line, "field of %d cells, %.0f x %.0f m: %zu waypoints, then the cells left", cells,
                maxX - minX + 1, maxZ - minZ + 1, path_.size());
  Say(line);
}

bool LevelAutoplayer::NextCellTarget(World& world, GameObject& vehicle, Vec3& out) {
  // A driver picks the next patch now and then, not every frame.
  if (haveCellGoal_ && world.time().time < nextCellLook_) {
    out = cellGoal_;
    return true;
  }
  nextCellLook_ = world.time().time + 0.5;
  Vec3 pos = vehicle.transform.position();
  GameObject* m = WorkingMachine(world);
  Vec3 from = m ? m->transform.position() : pos;  // it is the machine that must pass over the cell
  Vec3 fwd = Flat(vehicle.transform.forward()).Normalized();
  float best = 1e18f;
  Vec3 bestCell;
  bool found = false;
  float sumX = 0, sumZ = 0;
  int left = 0;
  for (const Cell& cell : cells_) {
    const GameObject* o = cell.object.Get();
    if (!o || !Unworked(*o, cell.volume)) continue;
    Vec3 c = o->transform.position();
    sumX += c.x, sumZ += c.z, ++left;
    Vec3 d = Flat(c - from);
    float dist = d.Length();
    // Only cells ahead of the machine and far enough to line up with count.
    if (dist < 3.0f || Dot(d / dist, fwd) < 0.8f) continue;
    if (dist < best) {
      best = dist;
      bestCell = c;
      found = true;
    }
  }
  if (left == 0) {
    haveCellGoal_ = false;
    return false;
  }
  if (found) {
    // Aim past the cell on the line from the machine, so the machine runs straight over it.
    Vec3 d = Flat(bestCell - from).Normalized();
    out = bestCell + d * 6.0f;
  } else {
    // Nothing ahead: swing out wide and come back facing the cells that are left.
    Vec3 centre{sumX / left, 0, sumZ / left};
    Vec3 away = Flat(pos - centre);
    float r = away.Length();
    Vec3 side = Cross(Vec3::Up(), fwd);
    out = r > 14.0f ? pos + side * 12.0f : pos + fwd * 10.0f + side * 4.0f;
  }
  haveCellGoal_ = true;
  cellGoal_ = out;
  return true;
}

void LevelAutoplayer::HoldDroneButton(int button, bool hold) {
  droneHeld_[button] = hold;
  if (hold) hands_->HoldDrone(static_cast<AutoplayHands::DroneButton>(button));
}

void LevelAutoplayer::ReleaseDroneButtons() {
  for (bool& held : droneHeld_) held = false;
}

void LevelAutoplayer::PlanSpraying(World& world, GameObject& drone) {
  dronePlanned_ = true;
  CollectCells(world);
  path_.clear();
  pathIndex_ = 0;
  const auto [minX, maxX, minZ, maxZ, cells] = UnworkedOutline();
  if (cells == 0) return;
  // Lanes along the field's long side, starting from the corner nearest the drone; each runs a
  // metre past the edge, where the drone stops, turns on the spot and steps to the next lane.
  const bool alongX = (maxX - minX) >= (maxZ - minZ);
  const float a0 = (alongX ? minX : minZ) - 1.0f, a1 = (alongX ? maxX : maxZ) + 1.0f;
  const float b0 = alongX ? minZ : minX, b1 = alongX ? maxZ : maxX;
  auto point = [&](float a, float b) { return alongX ? Vec3{a, 0, b} : Vec3{b, 0, a}; };
  const Vec3 pos = drone.transform.position();
  bool forward = std::fabs((alongX ? pos.x : pos.z) - a0) < std::fabs((alongX ? pos.x : pos.z) - a1);
  const bool up = std::fabs((alongX ? pos.z : pos.x) - b0) < std::fabs((alongX ? pos.z : pos.x) - b1);
  const int lanes = static_cast<int>(std::ceil((b1 - b0) / kDroneLane)) + 1;
  for (int i = 0; i < lanes; ++i) {
    float b = std::min(b0 + i * kDroneLane, b1);
    if (!up) b = b1 + b0 - b;
    path_.push_back(point(forward ? a0 : a1, b));
    path_.push_back(point(forward ? a1 : a0, b));
    forward = !forward;
  }
  char line[160];
  std::snprintf(line, sizeof line, "spraying a field of %d plants, %.0f x %.0f m, in %d lanes", cells, maxX - minX + 1,
                maxZ - minZ + 1, lanes);
  Say(line);
}

void LevelAutoplayer::Fly(World& world, GameObject& drone) {
  if (phase_ != Phase::Flying) {
    droneSeen_ = false;
    droneLaunchedAt_ = world.time().time;
  }
  SetPhase(Phase::Flying, "flying the drone");
  const Vec3 pos = drone.transform.position();
  const float heading = Heading(drone);
  // Speed and turn rate as a person sees them: how far the drone moved and turned last frame.
  const float dt = world.time().deltaTime;
  float speed = 0.0f, yawRate = 0.0f;
  if (droneSeen_ && dt > 0.0f) {
    speed = Dot(Flat(pos - dronePrev_), Flat(drone.transform.forward()).Normalized()) / dt;
    yawRate = angles::DeltaAngle(dronePrevHeading_, heading) / dt;
  }
  droneSeen_ = true;
  dronePrev_ = pos;
  dronePrevHeading_ = heading;
  // Let it lift off the pad before flying anywhere.
  if (world.time().time - droneLaunchedAt_ < 1.0) return;
  if (!dronePlanned_) PlanSpraying(world, drone);

  Vec3 goal;
  bool lane = false;
  if (pathIndex_ < path_.size()) {
    goal = path_[pathIndex_];
    lane = true;
  } else {
    // The lanes are flown: the nearest plant still unsprayed.
    float best = 1e18f;
    bool found = false;
    for (const Cell& cell : cells_) {
      const GameObject* o = cell.object.Get();
      if (!o || !Unworked(*o, cell.volume)) continue;
      float d = Flat(o->transform.position() - pos).SqrLength();
      if (d < best) best = d, goal = o->transform.position(), found = true;
    }
    if (!found) {
      ReleaseDroneButtons();
      return;
    }
  }
  const float dist = Flat(goal - pos).Length();
  const float err = angles::DeltaAngle(heading, Bearing(pos, goal));
  if (lane && (dist < 1.0f || (dist < 3.0f && std::fabs(err) > 90.0f))) {
    ++pathIndex_;
    return;
  }
  // Turn: hold a side while the heading, looking a little ahead, is off the goal. With the goal
  // right behind (the drone flown into the wall at the edge, facing it) the side to turn to flips
  // with every degree: keep turning the way begun until the goal is well round.
  const float lead = err - yawRate * 0.3f;
  const float tolerance = dist < 3.0f ? 12.0f : 3.0f;
  const double now = world.time().time;
  if (std::fabs(err) < 90.0f) {
    droneTurn_ = 0;
  } else if (droneTurn_ == 0 && std::fabs(err) > 150.0f) {
    droneTurn_ = err < 0 ? -1 : 1;
    turnHeading_ = heading;
    turnSince_ = now;
  }
  // Nose against the wall it cannot turn at all: back away from it first, then turn.
  if (droneTurn_ != 0 && now >= droneBackOffUntil_) {
    if (std::fabs(angles::DeltaAngle(turnHeading_, heading)) > 10.0f) {
      turnHeading_ = heading;
      turnSince_ = now;
    } else if (now - turnSince_ > 1.5) {
      droneBackOffUntil_ = now + 1.2;
      turnSince_ = droneBackOffUntil_;
      Say("the drone does not turn against the wall: backing off");
    }
  }
  if (now < droneBackOffUntil_) {
    HoldDroneButton(kBrake, true);
    return;
  }
  HoldDroneButton(kLeft, droneTurn_ < 0 || (droneTurn_ == 0 && lead < -tolerance));
  HoldDroneButton(kRight, droneTurn_ > 0 || (droneTurn_ == 0 && lead > tolerance));
  // Speed: on the spot while facing away, slower near the goal; the brake for a hard stop.
  float want = std::fabs(err) > 20.0f ? 0.0f : std::min(kDroneCruise, 0.9f * dist + 0.5f);
  if (!lane) want = std::min(want, 3.0f);
  const bool race = droneHeld_[kRace] ? speed < want : speed < want - 0.7f;
  HoldDroneButton(kRace, race);
  HoldDroneButton(kBrake, !race && speed > want + 2.0f);
}

Autoplayer::Status LevelAutoplayer::BeforeFrame(World& world) {
  hands_->BeginFrame();
  const Status status = Decide(world);
  if (status == Status::Playing) hands_->EndFrame(world);
  else hands_->LetGo(world);
  return status;
}

Autoplayer::Status LevelAutoplayer::Decide(World& world) {
  if (world.time().time - begin_ > timeLimit) {
    // Where it gave up, so one stuck run can be told from another.
    char where[160] = "";
    GameplayManager* gm = GameplayManager::instance.Get();
    if (GameObject* v = gm ? gm->CurrentTractor.Get() : nullptr) {
      const Vec3 p = v->transform.position();
      std::snprintf(where, sizeof where, ", the %s at (%.1f, %.1f, %.1f)", v->name.c_str(), p.x, p.y, p.z);
    }
    message_ = "ran out of time while " + doing_ + where;
    return Status::Failed;
  }
  if (Shown(world, object::LevelCompletePanel)) {
    SetPhase(Phase::Done, "level complete panel shows");
    char line[96];
    std::snprintf(line, sizeof line, "level finished in %.1f s of game time", world.time().time - begin_);
    message_ = line;
    return Status::Finished;
  }
  if (Shown(world, "CloseAd")) {
    ReleaseDroneButtons();
    Press(world, "CloseAd");
    return Status::Playing;
  }
  if (Shown(world, object::PausePanel)) {
    ReleaseDroneButtons();
    Press(world, "Resume");
    return Status::Playing;
  }
  if (Shown(world, object::MissionStartInstructions)) {
    ReleaseDroneButtons();
    if (phase_ != Phase::Reading) {
      std::string text;
      if (GameObject* t = Shown(world, "StartMissionInstructionsText"))
        if (const Text* tx = t->GetComponent<Text>()) text = tx->text;
      SetPhase(Phase::Reading, "reading instructions: \"" + text + "\"");
    }
    Press(world, "InstructionsNextBtn");
    return Status::Playing;
  }
  if (Shown(world, object::PetrolfullingPanel)) {
    SetPhase(Phase::Refuelling, "at the petrol pump");
    pumpVisited_ = true;
    if (Shown(world, "PetrolFillingButtons")) Press(world, "BuyPetrol");
    else if (Shown(world, "PetrolpumpNotEnoughCash")) Press(world, "PetrolPumpCancel");
    return Status::Playing;
  }
  if (Shown(world, "FarmerControls")) {
    SetPhase(Phase::Walking, "walking to the tractor");
    if (GameObject* t = Shown(world, "TractorTrigger")) Walk(world, t->transform.position());
    return Status::Playing;
  }

  if (Shown(world, "DroneControls")) {
    if (GameObject* drone = Shown(world, "FlyingDrone")) {
      Fly(world, *drone);
      return Status::Playing;
    }
  }
  ReleaseDroneButtons();

  GameplayManager* gm = GameplayManager::instance.Get();
  GameObject* vehicle = gm ? gm->CurrentTractor.Get() : nullptr;
  if (!vehicle || !vehicle->activeInHierarchy() || !Shown(world, "Vehicle_Canvas")) return Status::Playing;
  VehicleController* vc = vehicle->GetComponent<VehicleController>();
  if (vc && !vc->isEngineOn()) {
    if (Press(world, "EngineStartBtn")) Say("engine started");
    return Status::Playing;
  }
  if (!Shown(world, "Vehicle_PlayingButtons")) return Status::Playing;

  GameObject* target = TractorArrow::instance ? TractorArrow::instance->target.Get() : nullptr;
  if (target != lastTarget_) {
    lastTarget_ = target;
    hitchStage_ = 0;
    if (target) Say("the arrow points at " + target->name);
  }

  if (!pumpVisited_) {
    if (GameObject* pump = VisiblePump(world)) {
      SetPhase(Phase::Driving, "driving to the petrol pump");
      DriveTo(*vehicle, pump->transform.position(), 18);
      return Status::Playing;
    }
  }
  if (!target) return Status::Playing;

  if (target->GetComponent<Connector_Trigger>()) {
    SetPhase(Phase::Hitching, "reversing onto the machine");
    Hitch(world, *vehicle, *target);
    return Status::Playing;
  }
  if (gm && target == gm->Field.Get()) {
    GameObject* entrance = Shown(world, "FieldInfoTrigger");
    const BoxCollider* gate = entrance ? entrance->GetComponent<BoxCollider>() : nullptr;
    if (gate && gate->enabled()) {
      SetPhase(Phase::ToField, "driving into the field");
      Vec3 at = entrance->transform.position();
      Vec3 pos = vehicle->transform.position();
      // Drive through the gate so the hitch behind follows over it.
      if (Flat(at - pos).Length() < 5.0f) at = at + Flat(vehicle->transform.forward()).Normalized() * 10.0f;
      DriveTo(*vehicle, at, 15);
      return Status::Playing;
    }
    SetPhase(Phase::Working, "working the field");
    if (!fieldPlanned_) {
      PlanField(world, *vehicle);
      cellsLeft_ = -1;
    }
    // No cell worked for a long while after the planned rows (the last few cells along an edge
    // that the swings keep missing): plan rows again over what is left, as a driver would.
    const int left = UnworkedOutline().cells;
    if (left != cellsLeft_) {
      cellsLeft_ = left;
      progressAt_ = world.time().time;
    } else if (pathIndex_ >= path_.size() && world.time().time - progressAt_ > kReplanAfter) {
      Say("no cell worked for " + std::to_string(static_cast<int>(kReplanAfter)) + " s: rows again over the " +
          std::to_string(left) + " cells left");
      PlanField(world, *vehicle);
      progressAt_ = world.time().time;
    }
    Vec3 goal;
    if (pathIndex_ < path_.size()) {
      goal = path_[pathIndex_];
      if (DriveTo(*vehicle, goal, 12) < 3.0f || world.time().time - waypointSince_ > kWaypointPatience) {
        ++pathIndex_;
        waypointSince_ = world.time().time;
      }
    } else if (NextCellTarget(world, *vehicle, goal)) {
      DriveTo(*vehicle, goal, 9);
    }
    return Status::Playing;
  }

  // Anywhere else: the unhitching point, the delivery point, or back to park.
  Vec3 goal = target->transform.position();
  if (gm && target == gm->tractorInstantiatePoint.Get())
    if (GameObject* park = Shown(world, "TractorParkingTrigger")) goal = park->transform.position();
  SetPhase(Phase::Returning, "driving to " + target->name);
  DriveTo(*vehicle, goal, 18);
  return Status::Playing;
}

}  // namespace furrow
