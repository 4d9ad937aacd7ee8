#include "app/level_autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "camera/tractor_arrow.h"
#include "farming/connector_trigger.h"
#include "farming/harvesting_bush_script.h"
#include "farming/petrolpump_trigger.h"
#include "farming/plowing_trigger.h"
#include "farming/seeding_bush_script.h"
#include "farming/tile_trigger.h"
#include "farming/watering_bush_script.h"
#include "level/gameplay_manager.h"
#include "platform/core/angles.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

constexpr float kPressInterval = 0.35f;  // a person reads a line before pressing next

bool Visible(World& w, const char* name) { return w.Find(name) != nullptr; }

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
bool IsCell(const GameObject& o) {
  return o.GetComponent<Plowing_Trigger>() || o.GetComponent<Tile_Trigger>() || o.GetComponent<Seeding_BushScript>() ||
         o.GetComponent<Watering_BushScript>() || o.GetComponent<Harvesting_BushScript>();
}

bool Unworked(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  const BoxCollider* c = o.GetComponent<BoxCollider>();
  return c && c->enabled();
}

}  // namespace

std::unique_ptr<Autoplayer> MakeLevelAutoplayer() { return std::make_unique<LevelAutoplayer>(); }

void LevelAutoplayer::Say(const std::string& what) {
  std::printf("[autoplay %7.2fs] %s\n", Time::time - begin_, what.c_str());
  std::fflush(stdout);
}

void LevelAutoplayer::SetPhase(Phase p, const std::string& what) {
  if (p == phase_) return;
  phase_ = p;
  phaseSince_ = Time::time;
  Say(what);
}

void LevelAutoplayer::BeginLevel(World& world) {
  input_ = world.GetSystem<InputSystem>();
  begin_ = Time::time;
  phase_ = Phase::Done;  // so the first SetPhase logs
  SetPhase(Phase::Reading, "level starts");
  message_.clear();
}

bool LevelAutoplayer::Press(World& world, const char* name) {
  if (Time::unscaledTime - lastPress_ < kPressInterval) return false;
  Button* b = Button::Find(world, name);
  if (!b || !b->CanReceive()) return false;
  lastPress_ = Time::unscaledTime;
  return b->Click();
}

void LevelAutoplayer::Release() {
  if (!input_) return;
  input_->SetAxisOverride("Horizontal", 0);
  input_->SetAxisOverride("Vertical", 0);
}

void LevelAutoplayer::Walk(World& world, const Vec3& to) {
  GameObject* farmer = world.Find("PlayerFarmer");
  if (!farmer || !input_) return;
  Vec3 d = Flat(to - farmer->transform.position());
  if (d.Length() < 0.2f) {
    Release();
    return;
  }
  // The stick pushes relative to the farmer's camera.
  Vec3 fwd = Vec3::Forward(), right = Vec3::Right();
  if (GameObject* cam = world.Find("FarmerCamera")) {
    fwd = Flat(cam->transform.forward()).Normalized();
    if (fwd.SqrLength() < 1e-6f) fwd = Vec3::Forward();
    right = Cross(Vec3::Up(), fwd);
  }
  Vec3 dir = d.Normalized();
  input_->SetAxisOverride("Horizontal", Dot(dir, right));
  input_->SetAxisOverride("Vertical", Dot(dir, fwd));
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
  float pedal = speed < want ? 1.0f : (speed > want + 3 ? -0.3f : 0.2f);
  if (reverse) pedal = speed < want ? -1.0f : 0.0f;
  input_->SetAxisOverride("Horizontal", steer);
  input_->SetAxisOverride("Vertical", pedal);

  // Stuck against something: back off with the wheels turned, then try again.
  if (Time::time < reverseUntil_) {
    input_->SetAxisOverride("Vertical", reverse ? 1.0f : -1.0f);
    input_->SetAxisOverride("Horizontal", -steer);
  } else if (Flat(pos - stuckAt_).Length() > 1.0f) {
    stuckAt_ = pos;
    stuckSince_ = Time::time;
  } else if (Time::time - stuckSince_ > 4.0) {
    reverseUntil_ = static_cast<float>(Time::time + 2.0);
    stuckSince_ = Time::time + 2.0;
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
  std::vector<Petrolpump_Trigger*> pumps;
  world.FindAll(pumps);
  for (Petrolpump_Trigger* p : pumps)
    if (const BoxCollider* c = p->gameObject()->GetComponent<BoxCollider>(); c && c->enabled()) return p->gameObject();
  return nullptr;
}

void LevelAutoplayer::PlanField(World& world, GameObject& vehicle) {
  (void)vehicle;
  fieldPlanned_ = true;
  path_.clear();
  pathIndex_ = 0;
  // The field's outline is what the cells cover; rings spiral inwards a machine's width apart.
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  int cells = 0;
  for (const auto& o : world.objects()) {
    if (!Unworked(*o) || !IsCell(*o)) continue;
    Vec3 p = o->transform.position();
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    ++cells;
  }
  if (cells == 0) return;
  float width = 2.4f;
  for (const auto& o : world.objects())
    if (o->activeInHierarchy() && o->tag == "Machine")
      if (const BoxCollider* c = o->GetComponent<BoxCollider>()) width = std::max(1.0f, c->size.x * o->transform.lossyScale().x * 0.85f);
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
  char line[160];
  std::snprintf(line, sizeof line, "field of %d cells, %.0f x %.0f m: %zu waypoints, then the cells left", cells,
                maxX - minX + 1, maxZ - minZ + 1, path_.size());
  Say(line);
}

bool LevelAutoplayer::NextCellTarget(World& world, GameObject& vehicle, Vec3& out) {
  Vec3 pos = vehicle.transform.position();
  float heading = Heading(vehicle);
  float best = 1e18f;
  bool found = false;
  for (const auto& o : world.objects()) {
    if (!Unworked(*o) || !IsCell(*o)) continue;
    Vec3 c = o->transform.position();
    float d = Flat(c - pos).Length();
    // Cells ahead are cheaper than cells behind: turning round costs a loop.
    float ahead = std::fabs(angles::DeltaAngle(heading, Bearing(pos, c)));
    float cost = d + (ahead > 70 ? 25.0f : 0.0f) + (d < 3.0f ? 30.0f : 0.0f);
    if (cost < best) {
      best = cost;
      out = c;
      found = true;
    }
  }
  if (found) {
    // The machine trails the tractor: aim past the cell so the machine runs over it.
    Vec3 d = Flat(out - pos).Normalized();
    out = out + d * 5.0f;
  }
  return found;
}

Autoplayer::Status LevelAutoplayer::BeforeFrame(World& world) {
  if (!input_) input_ = world.GetSystem<InputSystem>();
  if (Time::time - begin_ > timeLimit) {
    Release();
    message_ = "ran out of time";
    return Status::Failed;
  }
  if (Visible(world, "LevelCompletePanel")) {
    Release();
    SetPhase(Phase::Done, "level complete panel shows");
    char line[96];
    std::snprintf(line, sizeof line, "level finished in %.1f s of game time", Time::time - begin_);
    message_ = line;
    return Status::Finished;
  }
  if (Visible(world, "CloseAd")) {
    Release();
    Press(world, "CloseAd");
    return Status::Playing;
  }
  if (Visible(world, "PausePanel")) {
    Press(world, "Resume");
    return Status::Playing;
  }
  if (Visible(world, "MissionStartInstructions")) {
    Release();
    if (phase_ != Phase::Reading) {
      std::string text;
      if (GameObject* t = world.Find("StartMissionInstructionsText"))
        if (const Text* tx = t->GetComponent<Text>()) text = tx->text;
      SetPhase(Phase::Reading, "reading instructions: \"" + text + "\"");
    }
    Press(world, "InstructionsNextBtn");
    return Status::Playing;
  }
  if (Visible(world, "PetrolfullingPanel")) {
    Release();
    SetPhase(Phase::Refuelling, "at the petrol pump");
    pumpVisited_ = true;
    if (Visible(world, "PetrolFillingButtons")) Press(world, "BuyPetrol");
    else if (Visible(world, "PetrolpumpNotEnoughCash")) Press(world, "PetrolPumpCancel");
    return Status::Playing;
  }
  if (Visible(world, "FarmerControls")) {
    SetPhase(Phase::Walking, "walking to the tractor");
    if (GameObject* t = world.Find("TractorTrigger")) Walk(world, t->transform.position());
    return Status::Playing;
  }

  GameplayManager* gm = GameplayManager::instance.Get();
  GameObject* vehicle = gm ? gm->CurrentTractor.Get() : nullptr;
  if (!vehicle || !vehicle->activeInHierarchy() || !Visible(world, "Vehicle_Canvas")) {
    Release();
    return Status::Playing;
  }
  VehicleController* vc = vehicle->GetComponent<VehicleController>();
  if (vc && !vc->isEngineOn()) {
    Release();
    if (Press(world, "EngineStartBtn")) Say("engine started");
    return Status::Playing;
  }
  if (!Visible(world, "Vehicle_PlayingButtons")) {
    Release();
    return Status::Playing;
  }

  GameObject* target = TractorArrow::instance ? TractorArrow::instance->target.Get() : nullptr;
  if (target != lastTarget_) {
    lastTarget_ = target;
    hitchStage_ = 0;
    if (target) Say("the arrow points at " + target->name);
  }

  if (!pumpVisited_) {
    if (GameObject* pump = VisiblePump(world)) {
      SetPhase(Phase::Refuelling, "driving to the petrol pump");
      DriveTo(*vehicle, pump->transform.position(), 18);
      return Status::Playing;
    }
  }
  if (!target) {
    Release();
    return Status::Playing;
  }

  if (target->GetComponent<Connector_Trigger>()) {
    SetPhase(Phase::Hitching, "reversing onto the machine");
    Hitch(world, *vehicle, *target);
    return Status::Playing;
  }
  if (gm && target == gm->Field.Get()) {
    GameObject* entrance = world.Find("FieldInfoTrigger");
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
    if (!fieldPlanned_) PlanField(world, *vehicle);
    Vec3 goal;
    if (pathIndex_ < path_.size()) {
      goal = path_[pathIndex_];
      if (DriveTo(*vehicle, goal, 12) < 3.0f) ++pathIndex_;
    } else if (NextCellTarget(world, *vehicle, goal)) {
      DriveTo(*vehicle, goal, 9);
    } else {
      Release();
    }
    return Status::Playing;
  }

  // Anywhere else: the unhitching point, the delivery point, or back to park.
  Vec3 goal = target->transform.position();
  if (gm && target == gm->tractorInstantiatePoint.Get())
    if (GameObject* park = world.Find("TractorParkingTrigger")) goal = park->transform.position();
  SetPhase(Phase::Returning, "driving to " + target->name);
  DriveTo(*vehicle, goal, 18);
  return Status::Playing;
}

}  // namespace furrow
