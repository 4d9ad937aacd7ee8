#include "scenes/gameplay_scene.h"

#include <memory>
#include <string>

#include "art/sound_synth.h"
#include "camera/camera_handle.h"
#include "camera/guide_arrow_mount.h"
#include "camera/player_navigation.h"
#include "camera/tractor_arrow.h"
#include "camera/tractor_navigation.h"
#include "farming/hitching_cue.h"
#include "farming/sounds.h"
#include "level/gameplay_manager.h"
#include "menus/levels_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/mini_map.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/character_motor.h"
#include "platform/vehicle/follow_camera.h"
#include "platform/vehicle/joystick.h"
#include "scenes/game_data.h"
#include "scenes/gameplay_interface.h"
#include "scenes/level_content_builder.h"
#include "scenes/loading_screen.h"
#include "scenes/tractor_builder.h"
#include "scenes/tractor_catalog.h"
#include "scenes/ui_builder.h"
#include "vocabulary/tags.h"

namespace furrow {

namespace {

// What the later building steps need from the earlier ones.
struct Parts {
  std::vector<std::shared_ptr<const LevelData>> levels;
  std::vector<TractorData> tractors;
  Ref<GameObject> startPoint, farmer, farmerCamera, vehicleCamera;
  Ref<GameplayManager> manager;
};

GameObject* Hidden(GameObject* o) {
  o->SetActive(false);
  return o;
}

// ---- the world ---------------------------------------------------------------------------

void BuildWorld(World& w, Parts& p) {
  GameObject* ground = w.CreateObject("Ground");
  ground->AddComponent<GroundCollider>();
  auto* look = ground->AddComponent<MeshRenderer>("ground", Color::Bytes(110, 160, 80));
  look->localBoundsSize = {400, 0.1f, 400};
  look->castShadows = false;

  GameObject* sun = w.CreateObject("Sun");
  sun->transform.SetRotation(Quat::Euler(50, -30, 0));
  auto* light = sun->AddComponent<Light>();
  light->color = Color::Bytes(255, 244, 220);
  light->intensity = 1.1f;

  // The farmyard: a road out of it to the north and a house behind the tractor.
  GameObject* yard = w.CreateObject("Farmyard");
  for (int i = 0; i < 10; ++i) {
    GameObject* road = w.CreateObject("road_tile", yard);
    road->transform.SetPosition({0, 0.01f, 6.0f + 4.0f * i});
    road->AddComponent<MeshRenderer>("road_tile")->castShadows = false;
  }
  GameObject* house = w.CreateObject("Farmhouse", yard);
  house->transform.SetPosition({10, 0, -16});
  house->AddComponent<MeshRenderer>("barn", Color::Bytes(200, 190, 170))->localBoundsSize = {8, 6, 10};

  GameObject* start = w.CreateObject("tractorInstantiatePoint");
  start->transform.SetPosition(GameplayScene::kTractorStart);
  p.startPoint = start;

  UiBuilder::EventSystem(w);
}

// ---- the level's manager and its interface ------------------------------------------------

void BuildInterface(World& w, Parts& p) {
  GameplayManager* gm = w.CreateObject("GameplayManager")->AddComponent<GameplayManager>();
  p.manager = gm;
  gm->Tractors = TractorBuilder::Prefabs(p.tractors);
  gm->tractorInstantiatePoint = p.startPoint;
  BuildGameplayInterface(w, *gm);
}

// ---- farmer, cameras, guide arrows -------------------------------------------------------

void BuildPeople(World& w, Parts& p) {
  GameplayManager* gm = p.manager.Get();
  GameObject* farmer = w.CreateObject("PlayerFarmer");
  farmer->tag = tag::FarmerCollider;
  // The farmer's origin is at his feet, like every other figure and vehicle.
  farmer->transform.SetPosition(GameplayScene::kFarmerStart + Vec3{0, 0.02f, 0});
  farmer->transform.SetRotation(Quat::Euler(0, 60, 0));
  auto* body = farmer->AddComponent<Rigidbody>();
  body->mass = 70;
  body->freezeRotation = true;
  auto* capsule = farmer->AddComponent<CapsuleCollider>();
  capsule->radius = 0.35f;
  capsule->height = 1.8f;
  capsule->center = {0, 0.9f, 0};
  auto* figure = farmer->AddComponent<MeshRenderer>("farmer", Color::Bytes(60, 90, 170));
  figure->localBoundsCenter = {0, 0.95f, 0};
  figure->localBoundsSize = {0.6f, 1.8f, 0.4f};
  auto* motor = farmer->AddComponent<CharacterMotor>();
  if (gm) motor->controls = gm->FarmerControls;  // keys and the stick walk while his controls show
  if (GameObject* stick = w.Find("Joystick", true)) motor->joystick = stick->GetComponent<Joystick>();
  // The walking arrow floats clear over the farmer's hat (its top is 1.92 m up).
  GameObject* walkArrow = w.CreateObject("PlayerNavigation", farmer);
  walkArrow->transform.SetLocalPosition({0, 2.45f, 0});
  walkArrow->transform.SetLocalScale({0.6f, 0.6f, 0.6f});
  walkArrow->AddComponent<MeshRenderer>("direction_arrow", Color::Bytes(60, 200, 90))->localBoundsSize = {1.0f, 0.2f, 1.6f};
  walkArrow->AddComponent<PlayerNavigation>();
  p.farmer = farmer;

  // Looking round: dragging away from the controls (or the right stick) turns this pivot, and
  // the farmer's, the vehicle's and the drone's cameras turn round what they follow by it.
  GameObject* lookRig = w.CreateObject("CameraHandle");
  GameObject* lookPivot = w.CreateObject("CameraRotation", lookRig);
  auto* look = lookRig->AddComponent<CameraHandle>();
  look->CameraRotation = lookPivot;
  look->onlyDrags = true;

  GameObject* farmerCam = w.CreateObject("FarmerCamera");
  farmerCam->AddComponent<Camera>()->depth = 1;
  auto* follow = farmerCam->AddComponent<FollowCamera>();
  follow->target = farmer;
  // High and looking ahead of him: he stands in the lower part of the picture and the tractor he
  // walks to shows over his head instead of behind him.
  follow->distance = 4.5f;
  follow->height = 3.4f;
  follow->lookHeight = 1.0f;
  follow->lookAhead = 6.0f;
  follow->lookPivot = lookPivot;
  motor->viewCamera = farmerCam;
  p.farmerCamera = farmerCam;

  GameObject* vehicleCam = Hidden(w.CreateObject("Vehicle_Camera"));
  vehicleCam->AddComponent<Camera>()->depth = 1;
  vehicleCam->AddComponent<ChaseCamera>()->lookPivot = lookPivot;
  p.vehicleCamera = vehicleCam;
  // The guide arrow floats just over the roof of the vehicle driven, as the camera sees it, and
  // turns towards the next goal; it goes with the vehicle camera (hidden for the field's fly-over
  // and the drone's flight).
  GameObject* navigation = w.CreateObject("TractorNavigation", vehicleCam);
  navigation->AddComponent<GuideArrowMount>();
  GameObject* arrow = Hidden(w.CreateObject("TractorArrow", navigation));
  auto* arrowLook = arrow->AddComponent<MeshRenderer>("direction_arrow", Color::Bytes(250, 210, 40));
  arrowLook->localBoundsSize = {1.0f, 0.3f, 1.6f};
  arrowLook->castShadows = false;  // it floats in front of the vehicle: a shadow would lie elsewhere
  arrow->AddComponent<TractorArrow>()->noseDown = 25.0f;
  navigation->AddComponent<TractorNavigation>()->Arrow = arrow;
  // Backing onto a machine: the line from the hitch to its coupling, green once it will hitch.
  GameObject* cue = w.CreateObject("HitchingCue");
  GameObject* cueLine = Hidden(w.CreateObject("HitchingCueLine", cue));
  auto* cueLook = cueLine->AddComponent<MeshRenderer>("box", Color::Bytes(245, 120, 40));
  cueLook->castShadows = false;
  cue->AddComponent<HitchingCue>()->Line = cueLine;

  // The mini map shows the farmer's surroundings from the level's first frame; getting in hands
  // it to the vehicle.
  if (GameObject* mapObject = w.Find("MiniMap", true))
    if (auto* map = mapObject->GetComponent<MiniMap>()) map->target = farmer;

  if (gm) {
    gm->PlayerFarmer = farmer;
    gm->FarmerCamera = farmerCam;
    gm->Vehicle_Camera = vehicleCam;
  }
}

// ---- sound, loading, levels --------------------------------------------------------------

AudioSource* Source(World& w, const char* name, GameObject* parent, AudioClipPtr clip, bool loop, float volume) {
  AudioSource* s = UiBuilder::Sound(w, parent, name, std::move(clip));
  s->loop = loop;
  s->playOnAwake = loop;
  s->volume = volume;
  return s;
}

void BuildServices(World& w, Parts& p) {
  GameObject* soundsObject = w.CreateObject("Sounds");
  auto* sounds = soundsObject->AddComponent<Sounds>();
  sounds->BgMusic = Source(w, "BgMusic", soundsObject, SoundSynth::MusicLoop(), true, 0.35f);
  sounds->Music = Source(w, "Music", soundsObject, SoundSynth::MusicLoop(), false, 0.5f);
  sounds->LowSFX = Source(w, "LowSFX", soundsObject, SoundSynth::Click(), false, 0.6f);
  sounds->HighSFX = Source(w, "HighSFX", soundsObject, nullptr, false, 1.0f);
  sounds->MachineConnected = SoundSynth::Hitch();
  sounds->MachineDetached = SoundSynth::Unhitch();
  sounds->LevelComplete = SoundSynth::Hitch();
  sounds->OutOfFuel = SoundSynth::Unhitch();

  // The loading screen of every scene, its native ad included; its panel covers the whole screen
  // at any shape of window, so while it is up nothing under it answers.
  BuildLoadingScreen(w);

  GameObject* levelsObject = w.CreateObject("LevelsManager");
  auto* levels = levelsObject->AddComponent<LevelsManager>();
  for (const auto& l : p.levels) levels->Levels.push_back(LevelContentBuilder::PrefabFor(l));
}

}  // namespace

std::vector<SceneManager::Step> GameplayScene::Steps(std::shared_ptr<const GameData> data) {
  auto parts = std::make_shared<Parts>();
  return {
      [parts, data](World& w) {
        *parts = Parts{};
        parts->levels = data->levels;
        parts->tractors = data->tractors;
        BuildWorld(w, *parts);
      },
      [parts](World& w) { BuildInterface(w, *parts); },
      [parts](World& w) { BuildPeople(w, *parts); },
      [parts](World& w) { BuildServices(w, *parts); },
  };
}

std::vector<SceneManager::Step> GameplayScene::Steps() { return Steps(GameData::LoadShipped()); }

}  // namespace furrow
