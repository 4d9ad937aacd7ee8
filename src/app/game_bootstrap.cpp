#include "app/game_bootstrap.h"

#include <ostream>

#include "app/input_bindings.h"
#include "camera/audio_mixer_for_vehicle.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/analytics_service.h"
#include "platform/services/advert_worker.h"
#include "platform/services/game_settings.h"
#include "platform/services/local_app_services.h"
#include "platform/store/store.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/shortcut_bindings.h"
#include "scenes/tractor_builder.h"

namespace furrow {

GameBootstrap::GameBootstrap(Store& store, const Options& options)
    : store_(store), data_(options.data ? options.data : GameData::LoadShipped()) {
  services_ = std::make_unique<LocalAppServices>(
      options.openLinks, options.packageIdentifier.empty() ? std::string(LocalAppServices::kDefaultPackageIdentifier)
                                                           : options.packageIdentifier);
  world_ = std::make_unique<World>();
  world_->SetStore(&store_);
  world_->SetAppServices(services_.get());
  GameSettings::InstallIn(*world_, data_->settings);
  AdvertWorker::SetClockOf(*world_, options.adsOnGameTime ? AdvertWorker::Clock::Frames : AdvertWorker::Clock::Real);
  // Order of the systems is the order of their hooks in a frame: input edges first, the scene
  // manager's slice and take-over last, after audio has mixed the frame.
  input_ = &world_->AddSystem<InputSystem>();
  // Pointer and fingers first, then keys and controller buttons, each on what the last frame drew.
  world_->AddSystem<PointerRouter>();
  world_->AddSystem<ShortcutBindings>(DefaultShortcutBindings());
  world_->AddSystem<PhysicsWorld>();
  AudioSystem& audio = world_->AddSystem<AudioSystem>();
  // The game's one mixer, alive for the whole run: every vehicle routes its sounds into
  // "Driving", so that group's volume governs them all.
  audio.AddMixer(TractorBuilder::kMixerName).AddGroup(AudioMixerForVehicle::kGroupPath);
  if (!options.analyticsFile.empty()) world_->AddSystem<AnalyticsService>(options.analyticsFile);
  scenes_ = &world_->AddSystem<SceneManager>(*world_);
  options.scenes.registerScenes(*scenes_, data_);
}

GameBootstrap::~GameBootstrap() {
  world_.reset();
  services_.reset();
}

bool GameBootstrap::Start(std::string_view name, std::ostream& err) {
  if (!scenes_->HasScene(name)) {
    std::string known;
    for (const std::string& n : scenes_->sceneNames()) known += (known.empty() ? "" : ", ") + n;
    err << "there is no scene \"" << name << "\" in this build (scenes: "
        << (known.empty() ? "none yet" : known) << ")\n";
    return false;
  }
  if (!scenes_->StartAt(name)) {
    err << "scene \"" << name << "\" could not be built\n";
    return false;
  }
  return true;
}

}  // namespace furrow
