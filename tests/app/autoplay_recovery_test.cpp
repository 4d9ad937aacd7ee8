// The automated player finishes from the states a player leaves it in, recovering as a person
// would: the farmer walked round behind the trailer of level 20 goes round it; the drone flown
// into the wall at the edge of level 23 backs off and turns; tractor 3 driven about level 0
// before the hand-over still reaches every cell. Each state is made by placing the figure or
// driving through the game's own input, then the level is handed over.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_hands.h"
#include "app/autoplay_screen.h"
#include "app/autoplay_session.h"
#include "app/game_bootstrap.h"
#include "app/headless_runner.h"
#include "app/level_autoplayer.h"
#include "camera/tractor_arrow.h"
#include "level/gameplay_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/advert_worker.h"
#include "platform/services/game_settings.h"
#include "platform/services/local_app_services.h"
#include "platform/store/memory_store.h"
#include "scenes/game_data.h"
#include "vocabulary/names.h"
#include "vocabulary/save_keys.h"

using namespace furrow;

namespace {

class AutoplayRecovery : public ::testing::Test {
 protected:
  static std::shared_ptr<const GameData> Data() {
    static const std::shared_ptr<const GameData> data = GameData::LoadShipped();
    return data;
  }

  void Start(int level, int tractor, AutoplayInput hands) {
    store.SetInt(keys::PrivacyPanel, 1);
    store.SetInt(keys::SELECTEDLEVEL, level);
    store.SetInt(keys::SELECTEDTRACTOR, tractor);
    store.SetInt(keys::CarKey(tractor), 1);
    GameBootstrap::Options options;
    options.data = Data();
    options.packageIdentifier = Data()->settings.packageIdentifier;
    options.adsOnGameTime = true;
    game = std::make_unique<GameBootstrap>(store, options);
    runner = std::make_unique<HeadlessRunner>(game->world(), &game->services());
    std::ostringstream why;
    ASSERT_TRUE(game->Start(scene::Gameplay, why)) << why.str();
    this->hands = MakeAutoplayHands(hands, game->world());
    player = std::make_unique<LevelAutoplayer>(*this->hands);
  }

  World& world() { return game->world(); }
  InputSystem& input() { return game->input(); }

  // The automated player plays until `there` holds (at most `seconds`), then lets go.
  bool PlayUntil(const std::function<bool()>& there, double seconds) {
    player->BeginLevel(world());
    const int frames = HeadlessRunner::FramesFor(seconds);
    for (int i = 0; i < frames; ++i) {
      if (there()) {
        player->LetGo(world());
        runner->Step();
        return true;
      }
      player->BeforeFrame(world());
      runner->Step();
    }
    return false;
  }

  // Hands the running level over; true when it was finished.
  bool HandOver(std::string& message) {
    return AutoplaySession::PlayRunningLevel(*player, *game, *runner, message);
  }

  GameObject* Shown(const char* name) { return screen.Shown(world(), name); }

  static void Place(GameObject& o, Vec3 at, float yaw) {
    o.transform.SetPosition(at);
    o.transform.SetRotation(Quat::Euler(0, yaw, 0));
    if (auto* body = o.GetComponent<Rigidbody>()) {
      body->SetVelocity({});
      body->SetAngularVelocity({});
    }
  }

  void Hold(Key k, double seconds) {
    input().KeyDown(k);
    runner->Run(HeadlessRunner::FramesFor(seconds));
    input().KeyUp(k);
    runner->Run(1);
  }

  MemoryStore store;
  std::unique_ptr<GameBootstrap> game;
  std::unique_ptr<HeadlessRunner> runner;
  std::unique_ptr<AutoplayHands> hands;
  std::unique_ptr<LevelAutoplayer> player;
  AutoplayScreen screen;
};

class AutoplayRecoveryOnFoot : public AutoplayRecovery, public ::testing::WithParamInterface<AutoplayInput> {};

TEST_P(AutoplayRecoveryOnFoot, TheFarmerBehindTheTrailerOfLevel20GoesRoundIt) {
  Start(20, 0, GetParam());
  ASSERT_TRUE(PlayUntil([&] { return Shown("FarmerControls") != nullptr; }, 30));
  GameObject* farmer = world().Find("PlayerFarmer");
  GameObject* trailer = world().Find("Trolly");
  ASSERT_NE(farmer, nullptr);
  ASSERT_NE(trailer, nullptr);
  // A metre behind the trailer's tail, the tractor's door straight ahead beyond it.
  Place(*farmer, trailer->transform.position() + Vec3{0.2f, 0.15f, -3.0f}, 0);
  runner->Run(2);
  std::string message;
  EXPECT_TRUE(HandOver(message)) << message;
}

INSTANTIATE_TEST_SUITE_P(Hands, AutoplayRecoveryOnFoot,
                         ::testing::Values(AutoplayInput::Keys, AutoplayInput::Pad, AutoplayInput::Touch));

}  // namespace

namespace {

TEST_F(AutoplayRecovery, TheDroneFlownIntoTheWallOfLevel23BacksOffAndTurns) {
  Start(23, 0, AutoplayInput::Keys);
  double flyingSince = -1;
  ASSERT_TRUE(PlayUntil(
      [&] {
        if (!Shown("DroneControls") || !Shown("FlyingDrone")) return false;
        if (flyingSince < 0) flyingSince = world().time().time;
        return world().time().time - flyingSince > 3.0;
      },
      300));
  GameObject* drone = world().Find("FlyingDrone");
  ASSERT_NE(drone, nullptr);
  // The wall furthest east, and the drone a few metres inside it facing it.
  GameObject* east = nullptr;
  for (const auto& o : world().objects())
    if (o->activeInHierarchy() && o->name == "DroneAreaWall" &&
        (!east || o->transform.position().x > east->transform.position().x))
      east = o.get();
  ASSERT_NE(east, nullptr);
  const Vec3 d = drone->transform.position();
  Place(*drone, {east->transform.position().x - 4.0f, d.y, d.z}, 90);
  // Full ahead into it, as a player who flew off the field would.
  Hold(Key::W, 2.5);
  std::string message;
  EXPECT_TRUE(HandOver(message)) << message;
}

}  // namespace

namespace {

// Some driving about level 0's field with tractor 3 and its machine before the hand-over.
struct Drive {
  const char* name;
  std::vector<std::pair<std::vector<Key>, int>> presses;  // keys held together, for frames
};

class AutoplayRecoveryAfterDriving : public AutoplayRecovery, public ::testing::WithParamInterface<Drive> {};

TEST_P(AutoplayRecoveryAfterDriving, Tractor3OnLevel0StillReachesEveryCell) {
  Start(0, 3, AutoplayInput::Keys);
  ASSERT_TRUE(PlayUntil(
      [&] {
        GameplayManager* gm = GameplayManager::instance.Get();
        return gm && TractorArrow::instance && TractorArrow::instance->target.Get() == gm->Field.Get() &&
               Shown("Vehicle_PlayingButtons");
      },
      300));
  for (const auto& [keys, frames] : GetParam().presses) {
    for (Key k : keys) input().KeyDown(k);
    runner->Run(frames);
    for (Key k : keys) input().KeyUp(k);
    runner->Run(1);
  }
  std::string message;
  EXPECT_TRUE(HandOver(message)) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Drives, AutoplayRecoveryAfterDriving,
    ::testing::Values(Drive{"AcrossTheField", {{{Key::W}, 240}, {{Key::W, Key::D}, 120}, {{Key::W}, 180}}},
                      Drive{"RoundInCircles", {{{Key::W, Key::A}, 480}}},
                      Drive{"BackedIntoTheCorner", {{{Key::S}, 180}, {{Key::S, Key::D}, 180}, {{Key::W, Key::A}, 120}}},
                      // A random player's drive that left 7 cells along the edge the swings kept
                      // missing, until the rows were planned again over them.
                      Drive{"ThatLeftCellsAlongTheEdge",
                            {{{Key::W, Key::A}, 66},
                             {{Key::W}, 190},
                             {{Key::W, Key::D}, 117},
                             {{Key::W}, 212},
                             {{Key::W}, 241},
                             {{Key::S, Key::A}, 185}}}),
    [](const ::testing::TestParamInfo<Drive>& info) { return std::string(info.param.name); });

}  // namespace
