/*
 * Builds a level's game objects under one root from a LevelData. Build adds the LevelScript and
 * two holder components, places the getting-in and parking points, adds what the level's kind
 * calls for, and ends with the field, pump, markers and scenery. Place, Look, Volume and Point are
 * the small steps from which the larger helpers are put together. Objects for later stages of the
 * level are created inactive and handed to LevelScript, OnFarmingComplete or SUVScript. The
 * optional placements a kind needs are dereferenced without a test, so the data must have passed
 * LevelFile::Validate.
 */
#include "scenes/level_content_builder.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "farming/connector_trigger.h"
#include "farming/disconnector_trigger.h"
#include "farming/drone_activation_trigger.h"
#include "farming/field_info_trigger.h"
#include "farming/harvesting_bush_script.h"
#include "farming/petrolpump_trigger.h"
#include "farming/plowing_trigger.h"
#include "farming/seeding_bush_script.h"
#include "farming/spraying_bush_script.h"
#include "farming/suv_script.h"
#include "farming/tile_trigger.h"
#include "farming/tractor_parking_trigger.h"
#include "farming/tractor_trigger.h"
#include "farming/transporter_trigger.h"
#include "farming/watering_bush_script.h"
#include "camera/vehicle_camera_config.h"
#include "art/sound_synth.h"
#include "drone/dust_particles.h"
#include "drone/flip_helper.h"
#include "drone/hover_control.h"
#include "drone/hover_engine.h"
#include "drone/hover_orientation.h"
#include "drone/hover_sound.h"
#include "drone/movement_engine.h"
#include "drone/side_dependent_drag.h"
#include "drone/turbine_rotation.h"
#include "level/field_intro_anim_functions.h"
#include "level/gameplay_manager.h"
#include "level/level_script.h"
#include "level/machines_to_disable.h"
#include "level/on_farming_complete.h"
#include "level/transporter_level.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_emitter.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/follow_camera.h"
#include "scenes/tractor_builder.h"
#include "vocabulary/tags.h"

namespace furrow {

namespace {

constexpr Color kEarth = Color::Bytes(120, 85, 55);
// Yellow marks hitching, unhitching and the way to the field; blue marks the field entrance, the
// delivery point and the drone launch; green marks getting in, parking and the way to the garage.
constexpr Color kMarkerYellow = Color::Bytes(250, 210, 40);
constexpr Color kMarkerBlue = Color::Bytes(60, 140, 240);
constexpr Color kMarkerGreen = Color::Bytes(60, 200, 90);

// The position is local to the parent, so level coordinates hold only below a parent that itself
// stands at the level's origin. Yaw is the one angle a Placement carries; pitch and roll are set
// to 0.
GameObject* Place(World& w, const char* name, GameObject* parent, const Placement& at) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform.SetLocalPosition(at.position);
  o->transform.SetLocalRotation(Quat::Euler(0, at.yaw, 0));
  return o;
}

// The size sets the renderer's bounds and does not scale the mesh. The bounds stand on the
// object's origin: a height of 1.9 puts their centre at 0.95, so they span 0 to 1.9.
MeshRenderer* Look(GameObject& o, const std::string& mesh, Color colour, Vec3 size = {1, 1, 1}) {
  auto* r = o.AddComponent<MeshRenderer>(mesh, colour);
  r->localBoundsCenter = {0, size.y * 0.5f, 0};
  r->localBoundsSize = size;
  return r;
}

// A trigger reports overlaps without blocking, so vehicles drive through it. The box stands on the
// object's origin: a height of 3 gives a centre at 1.5 and a span from the ground to 3 m.
BoxCollider* Volume(GameObject& o, Vec3 size) {
  auto* box = o.AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
  box->center = {0, size.y * 0.5f, 0};
  return box;
}

// A point the player drives (or walks) into, with a flat marker to aim at.
GameObject* Point(World& w, const char* name, GameObject& root, const Placement& at, Vec3 size, Color colour) {
  GameObject* o = Place(w, name, &root, at);
  Volume(*o, size);
  Look(*o, "parking_marker", colour, {size.x, 0.1f, size.z});
  return o;
}

// The shared group object lets the caller show or hide the whole set with one SetActive. An empty
// list still gives a group, with no children.
GameObject* Props(World& w, const char* name, GameObject& root, const std::vector<PropData>& props) {
  GameObject* group = w.CreateObject(name, &root);
  for (const PropData& p : props) {
    GameObject* o = Place(w, p.mesh.c_str(), group, p.at);
    o->transform.SetLocalScale(p.scale);
    Look(*o, p.mesh, Color::White(), p.scale);
    if (p.mesh == "barn") {
      // Buildings are solid; trees and fences stand well off every route.
      auto* wall = o->AddComponent<BoxCollider>();
      // The centre at half the height of 6 stands the box on the ground. It is not a trigger, so
      // the barn blocks what drives into it.
      wall->size = {8, 6, 10};
      wall->center = {0, 3, 0};
    }
  }
  return group;
}

// Returns null for an empty list, which Build stores as it is, so a level without waypoints has no
// marker group. The group is hidden as a whole while its arrows stay active, so one
// SetActive(true) on it brings them out together.
GameObject* Markers(World& w, const char* name, GameObject& root, const std::vector<Placement>& at, Color colour) {
  if (at.empty()) return nullptr;
  GameObject* group = w.CreateObject(name, &root);
  for (size_t i = 0; i < at.size(); ++i) {
    GameObject* arrow = Place(w, "direction_arrow", group, at[i]);
    Look(*arrow, "direction_arrow", colour, {1.5f, 0.2f, 2.0f});
  }
  group->SetActive(false);
  return group;
}

GameObject* Effect(World& w, GameObject& parent, Color colour) {
  GameObject* fx = w.CreateObject("Particle", &parent);
  fx->transform.SetLocalPosition({0, 0.3f, 0});
  fx->transform.SetLocalRotation(Quat::Euler(-90, 0, 0));
  auto* e = fx->AddComponent<ParticleEmitter>();
  // At 8 particles a second living 0.6 s, about five are alive at once, which stays under the pool
  // of 8. Raising the rate or the lifetime needs a larger pool, paid for once per cell.
  e->emissionRate = 8;
  e->startSpeed = 0.8f;
  e->startLifetime = 0.6f;
  e->startSize = 0.1f;
  e->startColor = colour;
  e->maxParticles = 8;  // thousands of cells: keep each pool tiny
  fx->SetActive(false);
  return fx;
}

// Objects start active, so just the hidden case needs a call. The cell's behaviour keeps the
// returned pointer to switch the child later.
GameObject* Child(World& w, const char* name, GameObject& parent, const char* mesh, Color colour, bool shown) {
  GameObject* o = w.CreateObject(name, &parent);
  Look(*o, mesh, colour, {0.8f, 0.8f, 0.8f});
  if (!shown) o->SetActive(false);
  return o;
}

// One cell: a trigger a metre square and the behaviour the field's machine works, with its
// children in their starting states. Kept to a handful of objects and no per-cell allocation
// beyond them, since the last fields hold over two thousand.
void Cell(World& w, GameObject& field, CellKind kind, Vec3 local, int n) {
  GameObject* c = w.CreateObject("Cell" + std::to_string(n), &field);
  c->transform.SetLocalPosition(local);
  // The trigger keeps its size whatever the field's pitch, which changes the distance between
  // cells and not the cells themselves.
  Volume(*c, {1.0f, 0.5f, 1.0f});
  switch (kind) {
    case CellKind::Tile:
      Look(*c, "cell_earth", kEarth, {1, 0.2f, 1});
      c->AddComponent<Tile_Trigger>();
      break;
    case CellKind::Plowing:
      // The renderer is switched off, not the object: the trigger and the Plowing_Trigger sit on
      // the same object and must stay active to notice the plough.
      Look(*c, "cell_ploughed", Color::White(), {1, 0.2f, 1})->SetEnabled(false);
      c->AddComponent<Plowing_Trigger>();
      break;
    case CellKind::Seeding: {
      auto* s = c->AddComponent<Seeding_BushScript>();
      // The seedling starts hidden, so the cell shows bare ploughed ground from the field's base
      // until its behaviour reveals it.
      s->Bush = Child(w, "Bush", *c, "seedling", Color::White(), false);
      s->Particle = Effect(w, *c, Color::Bytes(230, 210, 120));
      break;
    }
    case CellKind::Watering: {
      auto* s = c->AddComponent<Watering_BushScript>();
      GameObject* plant = Child(w, "Bush", *c, "plant", Color::White(), true);
      // The same scale as the clip's first key, so the plant does not jump in size when the
      // animation begins.
      plant->transform.SetLocalScale({0.6f, 0.6f, 0.6f});
      auto* grow = plant->AddComponent<Animator>();
      AnimationClip clip("Grow");
      // The keys below leave position and rotation at their defaults. With those channels on, the
      // clip would write the defaults over the plant's own placement; off, it drives scale alone,
      // from 0.6 to full width and 1.3 in height over 3 s.
      clip.animatePosition = clip.animateRotation = false;
      clip.AddKey({0.0f, {}, {}, {0.6f, 0.6f, 0.6f}}).AddKey({3.0f, {}, {}, {1.0f, 1.3f, 1.0f}});
      grow->AddClip(std::move(clip));
      // Disabled so that growth waits: the behaviour holds this Animator as its Bush, not the
      // plant object, and can start the growth by enabling it.
      grow->SetEnabled(false);
      s->Bush = grow;
      s->Particle = Effect(w, *c, Color::Bytes(120, 180, 255));
      break;
    }
    case CellKind::Spraying: {
      auto* s = c->AddComponent<Spraying_BushScript>();
      // Both looks of the cell exist from the start, in the same spot, with the wheat hidden.
      // Changing the look is then a matter of two SetActive calls, with nothing created during
      // play.
      s->Bush = Child(w, "Bush", *c, "plant", Color::White(), true);
      s->Wheat = Child(w, "Wheat", *c, "wheat", Color::White(), false);
      s->Particle = Effect(w, *c, Color::Bytes(220, 255, 220));
      break;
    }
    case CellKind::Harvesting: {
      auto* s = c->AddComponent<Harvesting_BushScript>();
      // The reverse of spraying: the wheat is the visible child and the stubble waits hidden under
      // the name Bush.
      s->Wheat = Child(w, "Wheat", *c, "wheat", Color::White(), true);
      s->Bush = Child(w, "Bush", *c, "stubble", Color::White(), false);
      break;
    }
  }
}

// The ground the cells lie on, as the field looks before its cells are worked.
const char* FieldBaseMesh(CellKind cell) {
  // Null means that no base is drawn, and BuildField tests for it. The kinds that break out of the
  // switch share the earth mesh returned at the end.
  switch (cell) {
    case CellKind::Seeding:
    case CellKind::Watering: return "cell_ploughed";
    case CellKind::Tile: return nullptr;  // the tiles themselves are the rough ground
    case CellKind::Plowing:
    case CellKind::Spraying:
    case CellKind::Harvesting: break;
  }
  return "cell_earth";
}

// The field object stands at the middle of its cells and the cells are placed relative to it. With
// origin 0, 20 columns, 10 rows and pitch 1 the centre is (9.5, 0, 4.5), so the first cell's local
// position is (-9.5, 0, -4.5).
GameObject* BuildField(World& w, GameObject& root, const FieldData& f) {
  GameObject* field = w.CreateObject("Field", &root);
  const Vec3 centre = f.centre();
  field->transform.SetLocalPosition(centre);
  // The origin is the middle of the corner cell, so the extent is cols times pitch and not cols -
  // 1. For 20 columns at pitch 1 the centres span 19 m and the ground 20 m, half a cell past the
  // outer centres.
  const float width = f.cols * f.pitch, depth = f.rows * f.pitch;
  if (const char* base = FieldBaseMesh(f.cell)) {
    GameObject* ground = w.CreateObject("FieldBase", field);
    ground->transform.SetLocalScale({width, 1, depth});
    Look(*ground, base, Color::White(), {1, 0.05f, 1})->castShadows = false;
  }
  // One trigger over the whole field, next to the small ones of the cells. It is a separate child
  // so that it can carry its own tag, and it is 2 m high against the cells' 0.5 m.
  GameObject* volume = w.CreateObject("CropsField", field);
  volume->tag = tag::CropsField;
  Volume(*volume, {width, 2.0f, depth});
  // Numbers run along x first and then row by row: with 20 columns the first cell of the second
  // row is Cell20.
  int n = 0;
  for (int r = 0; r < f.rows; ++r)
    for (int c = 0; c < f.cols; ++c)
      Cell(w, *field, f.cell, f.origin + Vec3{c * f.pitch, 0, r * f.pitch} - centre, n++);
  return field;
}

// The fly-over: a camera carried along the level's keys, looking at each key's point; the
// clip's end hands over to the field-introduction instructions.
GameObject* BuildFlyover(World& w, GameObject& root, const std::vector<FlyoverKey>& keys) {
  GameObject* intro = w.CreateObject("FieldIntroAnimation", &root);
  auto* functions = intro->AddComponent<FieldIntroAnimFunctions>();
  GameObject* cam = w.CreateObject("FieldIntroCamera", intro);
  Camera* camera = cam->AddComponent<Camera>();
  // Higher than the depth of 2 given to the drone camera.
  camera->depth = 5;
  camera->fieldOfView = 55;
  auto* animator = cam->AddComponent<Animator>();
  AnimationClip clip("Flyover");
  clip.animateScale = false;
  Vec3 previous;
  for (size_t i = 0; i < keys.size(); ++i) {
    Vec3 dir = keys[i].lookAt - keys[i].position;
    // LookRotation needs a direction. When a key looks at its own position, to within a millimetre
    // (1e-6 is the squared length), the angles fall back to zero.
    Vec3 e = dir.SqrLength() > 1e-6f ? Quat::LookRotation(dir).EulerAngles() : Vec3{};
    // Angles blend as numbers: keep each within half a turn of the last, so the camera turns
    // the short way round.
    if (i > 0)
      for (float* a : {&e.x, &e.y, &e.z}) {
        // The pointer picks the same axis of the last key. Going from 170 to -170 the difference
        // is -340, so 360 is added and the key becomes 190: the camera turns 20 degrees instead of
        // 340. The loops repeat because the running angle can drift more than one turn away.
        const float* p = a == &e.x ? &previous.x : a == &e.y ? &previous.y : &previous.z;
        while (*a - *p > 180) *a -= 360;
        while (*a - *p < -180) *a += 360;
      }
    // Keeps the adjusted angles, not the raw ones. The next key has to be compared with what was
    // stored in the clip, which may lie beyond 180.
    previous = e;
    clip.AddKey({keys[i].time, keys[i].position, e, {1, 1, 1}});
  }
  // The callback holds a Ref and asks it again when the clip ends, so an introduction destroyed in
  // the meantime is skipped instead of being called through a dangling pointer.
  Ref<FieldIntroAnimFunctions> end(functions);
  clip.onEnd = [end] {
    if (FieldIntroAnimFunctions* f = end.Get()) f->StartIntro();
  };
  animator->AddClip(std::move(clip));
  // Hidden after it is fully wired. LevelScript receives this object, camera and animator
  // included, so one activation brings out the whole introduction.
  intro->SetActive(false);
  return intro;
}

// Fills SUVScript with the objects the level switches between. The SUV and the parked drone are
// visible at once; the flying drone, its camera, the walls and the launch point start inactive.
// The SUV, parked drone, launch point and field must be present in the data.
void BuildDroneLevel(World& w, GameObject& root, const LevelData& l, LevelScript& script) {
  auto* suvScript = root.AddComponent<SUVScript>();
  GameObject* suv = Place(w, "SUV", &root, *l.suv);
  VehicleSpec spec;
  spec.topSpeed = 45;
  spec.acceleration = 3.5f;
  spec.maxSteerAngle = 36;
  spec.grip = 1.8f;
  TractorBuilder::AddChassis(*suv, {1.9f, 1.0f, 4.2f}, 1700.0f, spec);
  // Its tow bar: the field entrance on the way to the launch pad knows a vehicle by its rear.
  TractorBuilder::AddRearHitch(*suv, {0, 0.7f, -2.3f});
  Look(*suv, "suv", Color::Bytes(230, 230, 235), {2.1f, 1.9f, 4.6f});
  suv->AddComponent<VehicleCameraConfig>();
  suvScript->SUV = suv;

  GameObject* statik = Place(w, "StaticDrone", &root, *l.staticDrone);
  Look(*statik, "drone", Color::Bytes(240, 240, 240), {1.2f, 0.4f, 1.2f});
  suvScript->StaticDrone = statik;

  // Starts with its round hull clear of the ground under the parked drone.
  Placement above = *l.staticDrone;
  // The lift of 0.7 m less the hull's radius of 0.6 m leaves 0.1 m between the hull and the height
  // at which the parked drone stands.
  above.position.y += 0.7f;
  GameObject* flying = Place(w, "FlyingDrone", &root, above);
  Look(*flying, "drone", Color::Bytes(240, 240, 240), {1.2f, 0.4f, 1.2f});
  // Heavy enough for the hover engines' stock lift to hold it a little over a metre up.
  auto* body = flying->AddComponent<Rigidbody>();
  body->mass = 250.0f;
  body->angularDrag = 4.0f;
  // A round hull, as wide as the drone: flush against the edge of its working area a square one
  // could not turn, its corners caught on the wall. Its bounds across are the square's, so it turns
  // as it did.
  auto* hull = flying->AddComponent<SphereCollider>();
  hull->radius = 0.6f;
  // Four lift engines at the corners, just under the hull so their rays start clear of it.
  std::vector<Ref<HoverEngine>> engines;
  // The low bit of i picks the side in x and the high bit the side in z: 0 is (-, -), 1 is (+, -),
  // 2 is (-, +) and 3 is (+, +). The four engines share the drone's one rigidbody.
  for (int i = 0; i < 4; ++i) {
    GameObject* e = w.CreateObject("HoverEngine" + std::to_string(i), flying);
    e->transform.SetLocalPosition({i % 2 ? 0.5f : -0.5f, -0.25f, i / 2 ? 0.5f : -0.5f});
    auto* engine = e->AddComponent<HoverEngine>();
    engine->RaycastMask = LayerMask::kEverything;
    engine->Body = body;
    engines.emplace_back(engine);
  }
  flying->AddComponent<SideDependentDrag>()->DragCoeffs = {3.0f, 5.0f, 0.3f};
  auto* orientation = flying->AddComponent<HoverOrientation>();
  orientation->MaxTorque = 300.0f;
  orientation->HoverEngines = engines;
  auto* movement = flying->AddComponent<MovementEngine>();
  movement->MaxSpeed = 10.0f;  // a field a few dozen metres across
  movement->AccelerationBySpeed = ResponseCurve{{-1.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 0.3f}};
  movement->Body = body;
  movement->HoverEngines = engines;
  // Added after the orientation and movement components because it is handed pointers to both.
  auto* control = flying->AddComponent<HoverControl>();
  control->Orientation = orientation;
  control->Movement = movement;
  flying->AddComponent<FlipHelper>();
  auto* hum = flying->AddComponent<AudioSource>();
  hum->clip = SoundSynth::EngineLoop();
  hum->loop = true;
  hum->playOnAwake = true;
  hum->spatialBlend = 1.0f;
  flying->AddComponent<HoverSound>()->SoundSource = hum;
  // Four rotors at the corners, spun by their engine's lift and the throttle.
  for (int i = 0; i < 4; ++i) {
    GameObject* rotor = w.CreateObject("Rotor" + std::to_string(i), flying);
    rotor->transform.SetLocalPosition({i % 2 ? 0.5f : -0.5f, 0.35f, i / 2 ? 0.5f : -0.5f});
    rotor->transform.SetLocalScale({0.5f, 0.03f, 0.5f});
    Look(*rotor, "cylinder", Color::Bytes(40, 40, 40));
    auto* spin = rotor->AddComponent<TurbineRotation>();
    // The rotor loop uses the same corner formula as the engine loop, so rotor i sits above engine
    // i. Change one formula and the other must follow, or rotors will answer to the lift of
    // another corner.
    spin->HoverEngine = engines[i];
    spin->MoveEngine = movement;
    spin->MinRPM = 300.0f;
    spin->MaxRPM = 1200.0f;
  }
  GameObject* dust = w.CreateObject("DustParticles", flying);
  auto* dustEmitter = dust->AddComponent<ParticleEmitter>();
  dustEmitter->startColor = Color::Bytes(190, 160, 120);
  dustEmitter->startSpeed = 1.5f;
  dustEmitter->startLifetime = 0.8f;
  dustEmitter->startSize = 0.15f;
  dustEmitter->spreadAngle = 70.0f;
  // At the full 60 particles a second living 0.8 s, 48 are alive at once, so the pool of 64 is not
  // exhausted.
  dustEmitter->maxParticles = 64;
  auto* raise = dust->AddComponent<DustParticles>();
  raise->Particles = dustEmitter;
  // The first engine stands for the four; the dust does not look at the others.
  raise->Engine = engines[0];
  raise->MaxEmission = 60.0f;
  GameObject* sprayer = w.CreateObject("DroneSprayer", flying);
  sprayer->tag = tag::Machine;
  // The box is 5 m high about its own middle, so lowering it 2.5 m makes it reach from the drone's
  // centre to 5 m below. It therefore still meets the low cell triggers while the drone hovers
  // above them.
  sprayer->transform.SetLocalPosition({0, -2.5f, 0});
  auto* spray = sprayer->AddComponent<BoxCollider>();
  spray->isTrigger = true;
  spray->size = {2.0f, 5.0f, 2.0f};
  flying->SetActive(false);
  suvScript->FlyingDrone = flying;

  GameObject* droneCam = w.CreateObject("DroneCamera", &root);
  // A starting pose behind and above the raised drone; the FollowCamera added below has the drone
  // as its target.
  droneCam->transform.SetLocalPosition(above.position + Vec3{0, 4, -6});
  droneCam->transform.SetLocalRotation(Quat::Euler(25, 0, 0));
  droneCam->AddComponent<Camera>()->depth = 2;
  auto* chase = droneCam->AddComponent<FollowCamera>();
  chase->target = flying;
  chase->distance = 7.0f;
  chase->height = 4.5f;
  chase->lookHeight = 0.0f;
  // Without a CameraRotation object in the world the pivot is left at its default and the camera
  // is still built.
  if (GameObject* lookPivot = w.Find("CameraRotation", true)) chase->lookPivot = lookPivot;
  droneCam->SetActive(false);
  suvScript->DroneCamera = droneCam;

  // Walls round the drone's working area, a few metres beyond the field.
  GameObject* area = w.CreateObject("DroneAreaColliders", &root);
  const FieldData& f = *l.field;
  const Vec3 c = f.centre();
  // Half extents of the walled area: half the field plus 15 m. A field of 30 columns at pitch 1
  // gives hx = 30, so the walls across x stand 60 m apart.
  const float hx = f.cols * f.pitch * 0.5f + 15, hz = f.rows * f.pitch * 0.5f + 15;
  const struct {
    Vec3 at, size;
  } walls[] = {{{c.x - hx, 0, c.z}, {1, 30, 2 * hz}}, {{c.x + hx, 0, c.z}, {1, 30, 2 * hz}},
               {{c.x, 0, c.z - hz}, {2 * hx, 30, 1}}, {{c.x, 0, c.z + hz}, {2 * hx, 30, 1}}};
  for (const auto& wall : walls) {
    GameObject* o = w.CreateObject("DroneAreaWall", area);
    o->transform.SetLocalPosition(wall.at);
    // Solid, unlike the boxes from Volume, and without a renderer, so these walls stop the drone
    // unseen. Their group stays inactive at first, leaving the way open for the SUV.
    auto* box = o->AddComponent<BoxCollider>();
    box->size = wall.size;
    box->center = {0, wall.size.y * 0.5f, 0};
  }
  area->SetActive(false);
  suvScript->DroneAreaColliders = area;

  GameObject* launch = Point(w, "ConnectorTrigger", root, *l.droneLaunch, {5, 3, 5}, kMarkerBlue);
  launch->AddComponent<DroneActivationTrigger>();
  launch->SetActive(false);
  script.ConnectorTrigger = launch;
}

}  // namespace

std::string LevelContentBuilder::RootName(int index) {
  // A very large index is cut short by snprintf and does not overrun the buffer; two digits are a
  // minimum, not a limit.
  char name[16];
  std::snprintf(name, sizeof name, "Level_%02d", index);
  return name;
}

// The template's function holds its own share of the level data, so the data lives as long as the
// template can be instantiated. The pointer must not be null, since the index is read here at
// once.
Prefab LevelContentBuilder::PrefabFor(std::shared_ptr<const LevelData> level) {
  std::string name = RootName(level->index);
  return Prefab(std::move(name), [level](GameObject& root) { Build(root, *level); });
}

void LevelContentBuilder::Build(GameObject& root, const LevelData& l) {
  World& w = root.world();
  auto* script = root.AddComponent<LevelScript>();
  script->StartInstructions = l.StartInstructions;
  script->AfterTractorStartInstructions = l.AfterTractorStartInstructions;
  script->AfterMachineConnectedInstructions = l.AfterMachineConnectedInstructions;
  script->FieldIntroInstructions = l.FieldIntroInstructions;
  script->FarmingCompleteInstructions = l.FarmingCompleteInstructions;
  script->AfterMachineDisconnectedInstructions = l.AfterMachineDisconnectedInstructions;
  script->MaxSliderValue = l.MaxSliderValue;
  auto* finish = root.AddComponent<OnFarmingComplete>();
  auto* machines = root.AddComponent<MachinesToDisable>();

  // Left active, unlike the parking, hitching and delivery points, because getting in is what
  // brings out the later ones.
  GameObject* getIn = Point(w, "TractorTrigger", root, l.tractorTrigger, {1.6f, 2.0f, 3.0f}, kMarkerGreen);
  getIn->AddComponent<TractorTrigger>();
  script->TractorTrigger = getIn;

  GameObject* parking = Point(w, "TractorParkingTrigger", root, l.parking, {4.0f, 3.0f, 6.0f}, kMarkerGreen);
  parking->AddComponent<TractorParking_Trigger>();
  parking->SetActive(false);
  script->TractorParkingTrigger = parking;

  // WORK switches a machine's effect over a field: a level without a field to work shows none.
  if (l.kind != LevelKind::Field)
    if (GameObject* work = w.Find("StartCropingBtn", true)) work->SetActive(false);

  switch (l.kind) {
    case LevelKind::Field: {
      GameObject* hitch = Point(w, "ConnectorTrigger", root, l.connector, {3.0f, 2.0f, 3.0f}, kMarkerYellow);
      hitch->AddComponent<Connector_Trigger>()->Machine = l.machine;
      hitch->SetActive(false);
      script->ConnectorTrigger = hitch;
      // The machine waits where it stands, its hitch towards the hitching point.
      GameObject* standing = Place(w, l.machine.c_str(), &root, *l.machineAt);
      // The mesh id is the machine's name with its first letter lowered: "Seeding" gives
      // "machine_seeding". Reading the first letter needs a name that is not empty, which Validate
      // ensures for field levels.
      Look(*standing, "machine_" + std::string(1, static_cast<char>(std::tolower(l.machine[0]))) + l.machine.substr(1),
           Color::White(), {3.0f, 1.6f, 2.6f});
      // Picks the holder's member by machine name. The last branch takes whatever is left, so it
      // is right for Harvesting only because Validate admits no name beyond these six. A new
      // machine needs a branch here and an entry in LevelFile::CellFor.
      Ref<GameObject> MachinesToDisable::*slot = l.machine == "Plaining"    ? &MachinesToDisable::Plaining
                                                 : l.machine == "Ploughing" ? &MachinesToDisable::Ploughing
                                                 : l.machine == "Seeding"   ? &MachinesToDisable::Seeding
                                                 : l.machine == "Watering"  ? &MachinesToDisable::Watering
                                                 : l.machine == "Spraying"  ? &MachinesToDisable::Spraying
                                                                            : &MachinesToDisable::Harvesting;
      machines->*slot = standing;
      GameObject* unhitch = Point(w, "DisConnectorTrigger", root, *l.disconnector, {5.0f, 3.0f, 5.0f}, kMarkerYellow);
      unhitch->AddComponent<Disconnector_Trigger>();
      unhitch->SetActive(false);
      script->DisConnectorTrigger = unhitch;
      break;
    }
    case LevelKind::Transport: {
      auto* cargo = root.AddComponent<TransporterLevel>();
      cargo->Transport_Cow = l.Transport_Cow;
      cargo->Transport_Milk = l.Transport_Milk;
      cargo->Transport_Wheat = l.Transport_Wheat;
      // An object without mesh or trigger: it carries just a position and a heading.
      script->TractorReposition = Place(w, "TractorReposition", &root, *l.tractorReposition);
      GameObject* delivery = Point(w, "ConnectorTrigger", root, *l.delivery, {6.0f, 3.0f, 6.0f}, kMarkerBlue);
      delivery->AddComponent<Transporter_Trigger>();
      delivery->SetActive(false);
      script->ConnectorTrigger = delivery;
      break;
    }
    case LevelKind::Drone:
      BuildDroneLevel(w, root, l, *script);
      break;
  }

  if (l.field) {
    GameObject* field = BuildField(w, root, *l.field);
    // A world without a running GameplayManager still gets its field; it is just not handed over.
    if (GameplayManager* gm = GameplayManager::instance.Get()) gm->Field = field;
    if (l.fieldEntrance) {
      GameObject* gate = Point(w, "FieldInfoTrigger", root, *l.fieldEntrance, {8.0f, 3.0f, 3.0f}, kMarkerBlue);
      gate->AddComponent<FieldInfoTrigger>();
    }
    script->FieldIntroAnimation = BuildFlyover(w, root, l.flyover);
  }
  if (l.petrolPump) {
    GameObject* pump = Place(w, "PetrolPump", &root, *l.petrolPump);
    // The trigger reaches 2 m from the pump's middle in x and z, well past the pump itself, so a
    // vehicle can stop beside it and be inside.
    Volume(*pump, {4.0f, 3.0f, 4.0f});
    Look(*pump, "petrol_pump", Color::White(), {1.2f, 2.2f, 0.8f});
    pump->AddComponent<Petrolpump_Trigger>();
  }
  script->DirectionsTowardsField = Markers(w, "DirectionsTowardsField", root, l.directionsTowardsField, kMarkerYellow);
  script->DirectionsTowardsGarage = Markers(w, "DirectionsTowardsGarage", root, l.directionsTowardsGarage, kMarkerGreen);
  // An empty list leaves the holder's reference unset, so no empty group is made. The finished
  // look is hidden here, while the unfinished look below stays visible until the work is done.
  if (!l.finishedLook.empty()) {
    GameObject* done = Props(w, "ObjectToEnable", root, l.finishedLook);
    done->SetActive(false);
    finish->ObjectToEnable = done;
  }
  if (!l.unfinishedLook.empty()) finish->ObjectToDisable = Props(w, "ObjectToDisable", root, l.unfinishedLook);
  Props(w, "Props", root, l.props);
}

}  // namespace furrow
