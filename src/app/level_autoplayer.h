#pragma once
// The automated player of the tractor, transport and drone levels. It looks at what a player sees (the
// panels that are up, the guide arrow and the places it points at, the field's cells) and acts
// only as a player can, through its hands: presses the buttons it sees, walks, drives and holds
// the drone's buttons down.

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "app/autoplay_hands.h"
#include "app/autoplay_screen.h"
#include "app/autoplayer.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace furrow {

class GameObject;
struct Clock;
class BoxCollider;

class LevelAutoplayer : public Autoplayer {
 public:
  /// Plays with `hands` (not owned; they outlive the player).
  explicit LevelAutoplayer(AutoplayHands& hands) : hands_(&hands) {}
  /// Plays with hands of its own.
  explicit LevelAutoplayer(std::unique_ptr<AutoplayHands> hands)
      : ownHands_(std::move(hands)), hands_(ownHands_.get()) {}

  /// Gives up after this much game time in one level.
  double timeLimit = 1500.0;

  void BeginLevel(World& world) override;
  Status BeforeFrame(World& world) override;
  void LetGo(World& world) override { hands_->LetGo(world); }
  const std::string& message() const override { return message_; }

 private:
  enum class Phase { Starting, Reading, Walking, Driving, Hitching, ToField, Working, Flying, Returning, Refuelling, Done };
  enum class Manoeuvre { None, Approach, Reverse };

  Status Decide(World& world);
  void Say(const std::string& what);
  void SetPhase(Phase p, const std::string& what);
  bool Press(World& world, const char* name);
  void Walk(World& world, const Vec3& to);
  /// Steers the vehicle towards `to`; returns the distance left. `reverse` backs towards it.
  float DriveTo(GameObject& vehicle, const Vec3& to, float cruise, bool reverse = false);
  void PlanField(World& world, GameObject& vehicle);
  bool NextCellTarget(World& world, GameObject& vehicle, Vec3& out);
  void Hitch(World& world, GameObject& vehicle, GameObject& connector);
  GameObject* VisiblePump(World& world);
  /// What a player sees on screen: the named object if it is showing. Looked up once per level.
  GameObject* Shown(World& world, const char* name);
  void CollectCells(World& world);
  /// The rectangle the cells still to be worked cover, and how many there are.
  struct Outline {
    float minX, maxX, minZ, maxZ;
    int cells;
  };
  Outline UnworkedOutline() const;
  /// The hitched machine's working part, if one is showing.
  GameObject* WorkingMachine(World& world);
  /// Flies the drone over the field's unsprayed cells with its four hold buttons.
  void Fly(World& world, GameObject& drone);
  /// Lanes across the field a little narrower than the sprayer, from the end nearest the drone.
  void PlanSpraying(World& world, GameObject& drone);
  /// Holds one of the drone's buttons this frame (or not).
  void HoldDroneButton(int button, bool hold);
  void ReleaseDroneButtons();

  struct Cell {
    Ref<GameObject> object;
    const BoxCollider* volume;
  };

  std::unique_ptr<AutoplayHands> ownHands_;
  AutoplayHands* hands_;
  const Clock* clock_ = nullptr;  // the level's world clock, from BeginLevel
  std::string message_;
  std::string doing_;  // the phase as last said, for the message of a run that gives up
  Phase phase_ = Phase::Reading;
  Manoeuvre manoeuvre_ = Manoeuvre::None;
  double begin_ = 0.0, lastPress_ = -10.0, phaseSince_ = 0.0, stuckSince_ = 0.0;
  Vec3 stuckAt_;
  std::vector<Vec3> path_;
  size_t pathIndex_ = 0;
  double waypointSince_ = 0.0;  // when the field's current waypoint became the goal
  // The farmer's walk: where he last made headway, and a step aside round what blocked him.
  Vec3 walkMark_, detourDir_;
  double walkMarkAt_ = 0.0, detourUntil_ = 0.0;
  float detourSide_ = -1.0f;
  int detours_ = 0;
  bool fieldPlanned_ = false;
  int cellsLeft_ = -1;        // unworked cells at the last look, and when that last changed
  double progressAt_ = 0.0;
  bool pumpVisited_ = false;
  GameObject* lastTarget_ = nullptr;
  int hitchStage_ = 0;
  float reverseUntil_ = 0.0f;
  AutoplayScreen screen_;
  std::vector<Cell> cells_;
  std::vector<Ref<GameObject>> pumps_;
  double nextCellLook_ = 0.0;
  Vec3 cellGoal_;
  bool haveCellGoal_ = false;
  Ref<GameObject> machine_;
  // The drone as seen on screen over the last frame, and which of its buttons are held.
  bool droneHeld_[4] = {false, false, false, false};
  bool dronePlanned_ = false;
  int droneTurn_ = 0;  // -1 left, 1 right: a turn kept on while the goal is far round behind
  float turnHeading_ = 0.0f;  // the heading when that turn last got anywhere, and when
  double turnSince_ = 0.0, droneBackOffUntil_ = 0.0;
  bool droneSeen_ = false;
  Vec3 dronePrev_;
  float dronePrevHeading_ = 0.0f;
  double droneLaunchedAt_ = 0.0;
};

/// The automated player for the tractor, transport and drone levels, with hands of that kind.
std::unique_ptr<Autoplayer> MakeLevelAutoplayer(AutoplayInput input, World& world);

}  // namespace furrow
