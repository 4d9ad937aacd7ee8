/*
 * Checks that a vehicle's sounds are collected after a short wait, sent to a mixer group, and
 * muted or unmuted with the engine. The fixture builds a vehicle whose sources start in the
 * "Effects" group, and the tests step the world in fixed frames up to or past the wait. What was
 * collected at that moment decides what later pause, resume and engine calls touch. Sources that
 * were hidden or added afterwards stay as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/audio_mixer_for_vehicle.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow::testing {
namespace {

constexpr float kFrame = 0.05f;  // 4 frames make the 0.2 s wait

AudioClipPtr Tone(float seconds) {
  // The clip holds 1000 samples for each second, so Tone(10) makes 10000 samples. That is longer
  // than the tests run, so playback positions can be compared without a wrap.
  return std::make_shared<AudioClip>("engine", std::vector<float>(static_cast<size_t>(seconds * 1000), 0.5f), 1000);
}

/// A vehicle with an engine, the mixer component and sounds on itself and its parts, built as one
/// scene, with a game mixer holding two "Driving" groups.
class VehicleAudioTest : public ::testing::Test {
 protected:
  // Two groups share the name "Driving", one on its own and one under "Vehicles", so a test can
  // tell which of them was chosen.
  void SetUp() override {
    driving = mixer.AddGroup("Driving");
    otherDriving = mixer.AddGroup("Driving", mixer.AddGroup("Vehicles"));
    effects = mixer.AddGroup("Effects");
  }

  /// Builds the vehicle; `parts` names child objects that each carry a looping source.
  void BuildVehicle(const std::vector<std::string>& parts, AudioMixer* withMixer) {
    world.BeginBuild();
    vehicle = world.CreateObject("Tractor");
    engine = vehicle->AddComponent<VehicleController>();
    mixerForVehicle = vehicle->AddComponent<AudioMixerForVehicle>();
    // The mixer is set before EndBuild, so it is already in place when the finished vehicle comes
    // alive. The groups can then be read without a frame having run.
    mixerForVehicle->Mixer = withMixer;
    // The vehicle's own source goes in first and the parts follow in the order given, so tests can
    // rely on sources[0] being the vehicle and sources[1] the first part. The list is added to,
    // not cleared, by a second build.
    sources.push_back(AddSource(vehicle));
    for (const std::string& name : parts) sources.push_back(AddSource(world.CreateObject(name, vehicle)));
    world.EndBuild();
  }
  AudioSource* AddSource(GameObject* o) {
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Tone(10);
    s->loop = true;
    s->volume = 0.7f;
    // Starting in a group other than "Driving" makes a rerouted source differ from one that was
    // left alone.
    s->outputAudioMixerGroup = effects;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }

  // The order of these members matters: audio is created from world and mixer from audio, and
  // members are initialised in the order they are declared.
  World world;
  AudioSystem& audio = world.AddSystem<AudioSystem>();
  AudioMixer& mixer = audio.AddMixer("Game");
  AudioMixerGroup* driving = nullptr;
  AudioMixerGroup* otherDriving = nullptr;
  AudioMixerGroup* effects = nullptr;
  GameObject* vehicle = nullptr;
  VehicleController* engine = nullptr;
  AudioMixerForVehicle* mixerForVehicle = nullptr;
  std::vector<AudioSource*> sources;
};

TEST_F(VehicleAudioTest, SourcesPresentAfterTheWaitGoToTheFirstDrivingGroup) {
  BuildVehicle({"Engine", "Horn"}, &mixer);
  EXPECT_EQ(AudioMixerForVehicle::instance.Get(), mixerForVehicle);
  ASSERT_EQ(mixerForVehicle->groups().size(), 2u);
  // Three frames are 0.15 s, still short of the wait. The two that follow bring the total to 0.25
  // s.
  Frames(3);
  EXPECT_TRUE(mixerForVehicle->audioSource.empty()) << "nothing is collected before 0.2 s";
  // A part fitted during the wait on an active object is still collected.
  sources.push_back(AddSource(world.CreateObject("Trailer", vehicle)));
  Frames(2);
  ASSERT_EQ(mixerForVehicle->audioSource.size(), sources.size());
  for (AudioSource* s : sources) {
    EXPECT_EQ(s->outputAudioMixerGroup.Get(), driving) << s->gameObject()->name;
    EXPECT_NE(s->outputAudioMixerGroup.Get(), otherDriving);
  }
}

TEST_F(VehicleAudioTest, HiddenAndLateSourcesAreLeftAlone) {
  BuildVehicle({"Engine", "Reverse"}, &mixer);
  AudioSource* hidden = sources[2];
  hidden->gameObject()->SetActive(false);
  Frames(5);
  // Three sources exist, but only the vehicle's own and "Engine" are active when the wait ends.
  ASSERT_EQ(mixerForVehicle->audioSource.size(), 2u);
  EXPECT_EQ(hidden->outputAudioMixerGroup.Get(), effects) << "inactive at collection time";

  AudioSource* late = AddSource(world.CreateObject("Beacon", vehicle));
  // The part is shown again before the pause, so its staying unmuted is due to its absence from
  // the collected list and not to its being hidden.
  hidden->gameObject()->SetActive(true);
  Frames(5);
  mixerForVehicle->PauseCarAudio();
  EXPECT_EQ(late->outputAudioMixerGroup.Get(), effects);
  EXPECT_FALSE(late->mute) << "a source added after the wait is not muted";
  EXPECT_FALSE(hidden->mute);
  EXPECT_TRUE(sources[0]->mute);
  EXPECT_TRUE(sources[1]->mute);
}

TEST_F(VehicleAudioTest, WithoutADrivingGroupSourcesKeepTheirOwnOutput) {
  AudioMixer& plain = audio.AddMixer("Menus");
  plain.AddGroup("Music");
  // One round uses a mixer with no "Driving" group and the other has no mixer at all. The cast
  // gives both list entries the same pointer type.
  for (AudioMixer* m : {&plain, static_cast<AudioMixer*>(nullptr)}) {
    BuildVehicle({"Engine"}, m);
    Frames(5);
    EXPECT_EQ(mixerForVehicle->audioSource.size(), 2u);
    for (AudioSource* s : sources) EXPECT_EQ(s->outputAudioMixerGroup.Get(), effects);
    world.DestroyImmediate(vehicle);
    // The sources went with the vehicle, so their pointers must be dropped before the next round
    // adds its own.
    sources.clear();
  }
}

TEST_F(VehicleAudioTest, TheWaitCountsGameTime) {
  BuildVehicle({"Engine"}, &mixer);
  world.time().timeScale = 0.5f;
  Frames(7);  // 0.35 s real, 0.175 s of game time
  EXPECT_TRUE(mixerForVehicle->audioSource.empty());
  // The eighth frame brings game time to 8 x 0.05 x 0.5 = 0.2 s, which ends the wait.
  Frames(1);
  EXPECT_EQ(mixerForVehicle->audioSource.size(), 2u);
}

TEST_F(VehicleAudioTest, MutingKeepsVolumeAndPlaybackPosition) {
  BuildVehicle({"Engine"}, &mixer);
  // An unrouted twin, never muted, shows where playback should be.
  GameObject* twinObject = world.CreateObject("Twin");
  AudioSource* twin = AddSource(twinObject);
  for (AudioSource* s : sources) s->Play();
  twin->Play();
  Frames(5);
  ASSERT_EQ(mixerForVehicle->audioSource.size(), 2u);

  mixerForVehicle->PauseCarAudio();
  // Ten frames are half a second of silence. A source that was paused instead of muted would now
  // be 0.5 s behind the twin.
  Frames(10);
  for (AudioSource* s : sources) {
    EXPECT_TRUE(s->mute);
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep playing silently";
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_NEAR(s->time(), twin->time(), 1e-5f);
  }
  mixerForVehicle->ResumeCarAudio();
  Frames(3);
  for (AudioSource* s : sources) {
    EXPECT_FALSE(s->mute);
    EXPECT_FLOAT_EQ(s->volume, 0.7f);
    EXPECT_NEAR(s->time(), twin->time(), 1e-5f) << "unmuting resumes where it would be";
  }
}

TEST_F(VehicleAudioTest, BeforeTheSourcesAreCollectedMuteAndUnmuteChangeNothing) {
  BuildVehicle({"Engine"}, &mixer);
  // No frame has run, so the collected list is empty and the call has nothing to mute.
  mixerForVehicle->PauseCarAudio();
  for (AudioSource* s : sources) EXPECT_FALSE(s->mute);
  // This mute is set by hand on a source that is not yet collected, and resuming must leave it in
  // place.
  sources[1]->mute = true;
  mixerForVehicle->ResumeCarAudio();
  EXPECT_TRUE(sources[1]->mute);
}

TEST_F(VehicleAudioTest, EngineOffMutesAndEngineStartUnmutesBeforeItRuns) {
  BuildVehicle({"Engine", "Exhaust"}, &mixer);
  Frames(5);
  engine->StartEngine();
  for (AudioSource* s : sources) EXPECT_FALSE(s->mute);

  engine->StopEngine();
  for (AudioSource* s : sources) EXPECT_TRUE(s->mute) << s->gameObject()->name;

  // What the engine-start sound would see, hooked after the mixer component.
  std::vector<bool> mutedAtStart;
  // It starts as true so that the check below also fails if the handler is never called.
  bool runningAtStart = true;
  engine->engineStarting.Add(nullptr, [&](VehicleController& v) {
    runningAtStart = v.isEngineOn();
    for (AudioSource* s : sources) mutedAtStart.push_back(s->mute);
  });
  engine->StartEngine();
  EXPECT_FALSE(runningAtStart);
  // The comparison covers the length too: one entry per source means that the handler ran exactly
  // once during this start.
  EXPECT_EQ(mutedAtStart, std::vector<bool>(sources.size(), false));
  for (AudioSource* s : sources) EXPECT_FALSE(s->mute);
}

TEST_F(VehicleAudioTest, TheLastCreatedComponentIsTheInstance) {
  BuildVehicle({"Engine"}, &mixer);
  AudioMixerForVehicle* first = mixerForVehicle;
  BuildVehicle({"Engine"}, &mixer);
  EXPECT_NE(first, mixerForVehicle);
  EXPECT_EQ(AudioMixerForVehicle::instance.Get(), mixerForVehicle);
  world.DestroyImmediate(vehicle);
  // The first vehicle is still in the world, so this also shows that the registration does not
  // fall back to an older component.
  EXPECT_FALSE(AudioMixerForVehicle::instance) << "the registration reads absent once its vehicle goes";
}

}  // namespace
}  // namespace furrow::testing
