#pragma once
// Makes the running game: the World with its systems, the device services, the current store,
// and the registered scenes. Everything it makes goes away with it, in reverse order.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/program_scenes.h"
#include "scenes/game_data.h"

namespace furrow {

class InputSystem;
class LocalAppServices;
class SceneManager;
class Store;
class World;

class GameBootstrap {
 public:
  struct Options {
    /// The scenes registered with the scene manager.
    ProgramScenes scenes = ProgramScenes::Game();
    /// What the scenes build from; read from the game's data folder when not given.
    std::shared_ptr<const GameData> data;
    /// Hand links to the system's handler (a window run) instead of only recording them.
    bool openLinks = false;
    /// The application's package identifier.
    std::string packageIdentifier;
    /// Where the analytics events are appended; empty: none are recorded (scratch runs).
    std::filesystem::path analyticsFile;
    /// The ads' load delays count game time (runs that must repeat: headless, recorded, replayed).
    bool adsOnGameTime = false;
  };

  /// Makes `store` current for the lifetime of this object (not owned).
  GameBootstrap(Store& store, const Options& options);
  ~GameBootstrap();
  GameBootstrap(const GameBootstrap&) = delete;
  GameBootstrap& operator=(const GameBootstrap&) = delete;

  World& world() const { return *world_; }
  SceneManager& scenes() const { return *scenes_; }
  InputSystem& input() const { return *input_; }
  LocalAppServices& services() const { return *services_; }
  Store& store() const { return store_; }
  const GameData& data() const { return *data_; }

  /// Builds the survivors and then scene `name`, now. On failure writes one line saying why to
  /// `err` (naming the scenes there are) and returns false.
  bool Start(std::string_view name, std::ostream& err);

 private:
  Store& store_;
  std::shared_ptr<const GameData> data_;
  std::unique_ptr<LocalAppServices> services_;
  std::unique_ptr<World> world_;
  InputSystem* input_ = nullptr;
  SceneManager* scenes_ = nullptr;
};

}  // namespace furrow
