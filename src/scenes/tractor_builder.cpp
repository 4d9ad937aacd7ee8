#include "scenes/tractor_builder.h"

#include <algorithm>
#include <array>

#include "art/mesh_factory.h"
#include "art/sound_synth.h"
#include "camera/audio_mixer_for_vehicle.h"
#include "camera/vehicle_camera_config.h"
#include "farming/driver_state.h"
#include "farming/machine_particles.h"
#include "farming/machine_state.h"
#include "farming/transporter_things.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/trailer_axle.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vocabulary/tags.h"

namespace furrow {

namespace {

// Tractor body, metres: the chassis box stands clear of the ground on its wheels.
constexpr Vec3 kBodySize{2.0f, 1.1f, 3.8f};
constexpr float kBodyClearance = 0.55f;
constexpr float kRearZ = -2.1f;      // the hitch, just behind the body
constexpr float kMachineZ = -2.4f;   // where a hitched machine's front sits
constexpr float kTrailerZ = -4.6f;
// The pin of the drawn hitch, where the machines' and the trailer's drawbars end.
constexpr Vec3 kHitchPin{0, 0.6f, -1.3f};

// What swings on the hitch: the trailer and the water tank, each a body of its own on its wheels,
// turning on the pin within a limit that keeps it clear of the tractor's body and wheels (the
// trailer would first touch them at about 90 degrees, the tank at about 80).
struct Towed {
  float z;        // its origin behind the tractor's
  float drawbar;  // where its drawbar ends, ahead of its origin
  float mass;
  float swing;    // degrees either way
  float wheelX, wheelZ, wheelRadius;
};
constexpr Towed kTrailer{kTrailerZ, 3.3f, 700.0f, 65.0f, 1.15f, -0.3f, 0.5f};
// The tank stands a little further back than the other machines, on a longer drawbar, so it
// can swing without reaching the tractor.
constexpr Towed kTank{-2.8f, 1.45f, 500.0f, 50.0f, 0.8f, -0.7f, 0.4f};

// Makes `o` a towed body on the tractor `root`'s hitch pin.
void Tow(GameObject& o, GameObject& root, const Towed& t, bool frozen) {
  auto* body = o.AddComponent<Rigidbody>();
  body->mass = t.mass;
  body->angularDrag = 0.5f;
  body->centerOfMass = {0, 0.8f, 0};
  body->SetKinematic(frozen);
  auto* axle = o.AddComponent<TrailerAxle>();
  for (float side : {-1.0f, 1.0f})
    axle->AddWheel({side * t.wheelX, t.wheelRadius + axle->suspensionRestLength, t.wheelZ}, t.wheelRadius);
  auto* hinge = o.AddComponent<HingeJoint>();
  hinge->connectedBody = root.GetComponent<Rigidbody>();
  hinge->anchor = {0, kHitchPin.y, t.drawbar};
  hinge->connectedAnchor = kHitchPin;
  hinge->lowerLimit = -t.swing;
  hinge->upperLimit = t.swing;
}

struct MachineLook {
  Ref<GameObject> MachineState::*field;
  const char* name;
  const char* mesh;
  Color colour;
  Color effect;
};

const std::array<MachineLook, 6> kMachines{{
    {&MachineState::Plaining, "Plaining", "machine_plaining", Color::Bytes(200, 120, 40), Color::Bytes(150, 110, 70)},
    {&MachineState::Ploughing, "Ploughing", "machine_ploughing", Color::Bytes(190, 40, 30), Color::Bytes(120, 80, 50)},
    {&MachineState::Seeding, "Seeding", "machine_seeding", Color::Bytes(40, 120, 200), Color::Bytes(230, 210, 120)},
    {&MachineState::Watering, "Watering", "machine_watering", Color::Bytes(60, 160, 220), Color::Bytes(120, 180, 255)},
    {&MachineState::Spraying, "Spraying", "machine_spraying", Color::Bytes(230, 200, 40), Color::Bytes(220, 255, 220)},
    {&MachineState::Harvesting, "Harvesting", "machine_harvesting", Color::Bytes(60, 150, 60), Color::Bytes(230, 200, 90)},
}};

MeshRenderer* Look(GameObject& o, const char* mesh, Color colour, Vec3 boundsCentre, Vec3 boundsSize) {
  auto* r = o.AddComponent<MeshRenderer>(mesh, colour);
  r->localBoundsCenter = boundsCentre;
  r->localBoundsSize = boundsSize;
  return r;
}

// A machine's working effect: a small pool, so a tractor carrying six of them stays light.
GameObject* Effect(World& w, GameObject& parent, const char* name, Color colour, Vec3 at) {
  GameObject* fx = w.CreateObject(name, &parent);
  fx->transform.SetLocalPosition(at);
  fx->transform.SetLocalRotation(Quat::Euler(-60, 180, 0));
  auto* e = fx->AddComponent<ParticleEmitter>();
  e->emissionRate = 30;
  e->startSpeed = 2;
  e->startLifetime = 0.8f;
  e->startSize = 0.15f;
  e->startColor = colour;
  e->gravityModifier = 0.5f;
  e->maxParticles = 40;
  fx->SetActive(false);
  return fx;
}

void AddMachine(World& w, GameObject& root, MachineState& state, const MachineLook& m) {
  GameObject* machine = w.CreateObject(m.name, &root);
  const bool tank = m.field == &MachineState::Watering;
  machine->transform.SetLocalPosition({0, 0, tank ? kTank.z : kMachineZ});
  // The tank swings on a body of its own, which hitching makes dynamic; its barrel is solid.
  if (tank) {
    Tow(*machine, root, kTank, /*frozen=*/true);
    auto* barrel = machine->AddComponent<BoxCollider>();
    barrel->center = {0, 1.0f, -0.7f};
    barrel->size = {1.2f, 1.2f, 1.8f};
  }
  Look(*machine, m.mesh, m.colour, {0, 0.8f, -1.2f}, {3.0f, 1.6f, 2.6f});
  // The working volume trails the machine and reaches down over the cells.
  GameObject* work = w.CreateObject(TractorBuilder::kWorkVolume, machine);
  work->tag = tag::Machine;
  work->transform.SetLocalPosition({0, 0.5f, -2.2f});
  auto* box = work->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {3.0f, 1.0f, 1.4f};
  auto* particles = work->AddComponent<MachineParticles>();
  particles->Particles = Effect(w, *work, "Particles", m.effect, {0, 0.6f, 0});
  state.*m.field = machine;
  machine->SetActive(false);
}

GameObject* AddTrailer(World& w, GameObject& root) {
  GameObject* trolly = w.CreateObject("Trolly", &root);
  trolly->transform.SetLocalPosition({0, 0, kTrailerZ});
  Look(*trolly, "trailer", Color::Bytes(150, 90, 50), {0, 0.9f, 0}, {2.2f, 1.4f, 4.0f});
  auto* deck = trolly->AddComponent<BoxCollider>();
  deck->center = {0, 1.0f, 0};
  deck->size = {2.0f, 0.8f, 3.6f};
  Tow(*trolly, root, kTrailer, /*frozen=*/false);
  auto* things = trolly->AddComponent<TransporterThings>();
  struct Load {
    Ref<GameObject> TransporterThings::*field;
    const char* name;
    const char* mesh;
    Color colour;
  };
  const Load loads[] = {
      {&TransporterThings::Cow, "Cow", "cow", Color::White()},
      {&TransporterThings::Milk, "Milk", "milk_can", Color::Bytes(230, 230, 235)},
      {&TransporterThings::Wheat, "Wheat", "wheat_sack", Color::Bytes(220, 190, 110)},
  };
  for (const Load& l : loads) {
    GameObject* load = w.CreateObject(l.name, trolly);
    load->transform.SetLocalPosition({0, 1.4f, 0});
    Look(*load, l.mesh, l.colour, {0, 0.7f, 0}, {1.2f, 1.4f, 2.2f});
    load->SetActive(false);
    things->*l.field = load;
  }
  trolly->SetActive(false);
  return trolly;
}

}  // namespace

VehicleSpec TractorBuilder::SpecFor(const TractorData& d) {
  VehicleSpec s;
  s.topSpeed = d.topSpeedKmh;
  s.reverseSpeed = std::max(8.0f, d.topSpeedKmh * 0.35f);
  s.acceleration = d.mass > 0 ? d.engineForce / d.mass : 3.0f;
  // The catalogue's brake figure is a force per tonne-ish; about 6 to 12 m/s² over the range.
  s.brakeDeceleration = d.brakeForce / 25.0f;
  s.maxSteerAngle = d.maxSteerDegrees;
  s.grip = d.grip;
  return s;
}

VehicleController* TractorBuilder::AddChassis(GameObject& body, const Vec3& size, float mass, const VehicleSpec& spec) {
  body.tag = tag::PlayerCollider;
  auto* rb = body.AddComponent<Rigidbody>();
  rb->mass = mass;
  rb->angularDrag = 0.5f;
  // Low centre of mass: a farm vehicle on soft ground should not roll over in a tight turn.
  rb->centerOfMass = {0, 0.5f, 0};
  auto* box = body.AddComponent<BoxCollider>();
  box->center = {0, kBodyClearance + size.y * 0.5f, 0};
  box->size = size;
  auto* v = body.AddComponent<VehicleController>();
  v->spec = spec;
  const float wheelX = size.x * 0.5f - 0.1f, wheelZ = size.z * 0.5f - 0.5f;
  for (float z : {wheelZ, -wheelZ})
    for (float x : {-wheelX, wheelX}) v->AddWheel({x, kBodyClearance + 0.35f, z}, 0.55f, z > 0, true, z < 0);
  // The engine's own loop, for the vehicle's sound to play while the engine runs.
  GameObject* sound = body.world().CreateObject("EngineSound", &body);
  sound->transform.SetLocalPosition({0, 1.0f, size.z * 0.3f});
  auto* engine = sound->AddComponent<AudioSource>();
  engine->clip = SoundSynth::EngineLoop();
  engine->loop = true;
  engine->playOnAwake = false;
  engine->spatialBlend = 1.0f;
  engine->volume = 0.6f;
  sound->AddComponent<EngineSound>();
  // The vehicle's sounds go through the game's "Driving" group and fall silent with the engine.
  // Added after the controller, whose engine it hooks; the mixer must be set before it wakes.
  auto* mixer = body.AddComponent<AudioMixerForVehicle>();
  if (AudioSystem* audio = body.world().GetSystem<AudioSystem>()) mixer->Mixer = audio->FindMixer(kMixerName);
  return v;
}

GameObject* TractorBuilder::AddRearHitch(GameObject& body, const Vec3& at) {
  GameObject* hitch = body.world().CreateObject(kRearHitch, &body);
  hitch->tag = kRearHitch;
  hitch->transform.SetLocalPosition(at);
  auto* box = hitch->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1.0f, 1.0f, 0.8f};
  return hitch;
}

void TractorBuilder::Build(GameObject& root, const TractorData& data) {
  World& w = root.world();
  AddChassis(root, kBodySize, data.mass, SpecFor(data));
  const std::string body = "tractor_" + data.look;
  // The look's box is the body's own, so the chase framing and the guide arrow over the roof
  // fit a tall tractor as well as a small one.
  Vec3 centre{0, 1.3f, 0}, size{2.4f, 2.6f, 4.4f};
  if (MeshData mesh; MeshFactory::Build(body, mesh)) {
    centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    size = mesh.boundsMax - mesh.boundsMin;
  }
  Look(root, body.c_str(), data.colour, centre, size);

  AddRearHitch(root, {0, 0.8f, kRearZ});

  auto* state = root.AddComponent<MachineState>();
  for (const MachineLook& m : kMachines) AddMachine(w, root, *state, m);
  state->Trolly = AddTrailer(w, root);

  auto* drivers = root.AddComponent<DriverState>();
  const Color shirts[] = {Color::Bytes(60, 90, 170), Color::Bytes(170, 60, 60)};
  const MeshFactory::Seat seat = MeshFactory::DriverSeat(body).value_or(MeshFactory::Seat{{0, 1.2f, -0.5f}, 0.72f});
  for (int i = 0; i < 2; ++i) {
    GameObject* d = w.CreateObject("Drivers" + std::to_string(i), &root);
    d->transform.SetLocalPosition(seat.position);
    d->transform.SetLocalScale({seat.scale, seat.scale, seat.scale});
    Look(*d, "farmer_seated", shirts[i], {0, 0.66f, 0.1f}, {0.6f, 1.32f, 0.6f});
    d->SetActive(false);
    drivers->Drivers.push_back(d);
  }
  root.AddComponent<VehicleCameraConfig>();
}

std::vector<Prefab> TractorBuilder::Prefabs(const std::vector<TractorData>& tractors) {
  std::vector<Prefab> out;
  out.reserve(tractors.size());
  for (const TractorData& t : tractors)
    out.emplace_back("Tractor", [t](GameObject& root) { Build(root, t); });
  return out;
}

}  // namespace furrow
