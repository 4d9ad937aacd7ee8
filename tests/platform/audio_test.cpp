/*
 * Plays sources in a ticking world and checks what time, pausing, muting, one-shots, activation
 * and mixer groups do to their position and gain. The fixture adds an AudioSystem to its world;
 * world.Tick moves playback on, and the tests read the result from the sources, from the system's
 * list of audible sources, or from the silent backend. The clips hold zeros, so what is checked is
 * bookkeeping and not sound. The last two tests make their own world and destroy a mixer or a
 * source partway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/world.h"

using namespace furrow;

namespace {

constexpr float kFrame = 0.25f;  // a coarse frame keeps the arithmetic readable

// The sample count is seconds times 1000, cut to a whole number, at a rate of 1000, so Clip(0.25f)
// holds 250 samples and lasts exactly one kFrame.
AudioClipPtr Clip(float seconds, std::string name = "tone") {
  return std::make_shared<AudioClip>(std::move(name), std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f), 1000);
}

class AudioTest : public ::testing::Test {
 protected:

  // No build is open here, so the component wakes inside AddComponent, before it has a clip. That
  // is why playOnAwake starts nothing and the tests call Play themselves.
  AudioSource* Source(AudioClipPtr clip, bool loop = false) {
    GameObject* o = world.CreateObject("speaker");
    auto* s = o->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }
  void Run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) world.Tick(dt);
  }

  World world;
  AudioSystem& audio = world.AddSystem<AudioSystem>();
};

TEST_F(AudioTest, PlaybackFollowsRealTimeEvenWhenGameTimeStands) {
  AudioSource* s = Source(Clip(10));
  s->Play();
  world.time().timeScale = 0.0f;
  Run(2);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->pitch = 2.0f;
  Run(1);
  EXPECT_NEAR(s->time(), 1.0f, 1e-4f) << "pitch 2 plays twice as fast";
}

// Starts its source from Update, as game code does.
class StartsInUpdate : public Behaviour {
 public:
  // Play on a source that is already playing goes back to 0, so without the done flag the position
  // would never leave the start.
  void Update() override {
    if (!done) GetSource()->Play();
    done = true;
  }
  AudioSource* GetSource() const { return gameObject()->GetComponent<AudioSource>(); }
  bool done = false;
};

TEST_F(AudioTest, ClipStartedDuringAFrameCountsFromTheNext) {
  AudioSource* s = Source(Clip(10));
  s->gameObject()->AddComponent<StartsInUpdate>();
  Run(1);
  ASSERT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f) << "the frame's time had passed before the clip began";
  Run(1);
  EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
}

TEST_F(AudioTest, ListenerPauseHoldsEveryPositionUntilLifted) {
  AudioSource* main = Source(Clip(10), true);
  AudioSource* menu = Source(Clip(10));
  menu->ignoreListenerPause = true;
  main->Play();
  menu->Play();
  main->PlayOneShot(Clip(5, "click"));
  Run(1);
  ASSERT_NEAR(main->time(), 0.25f, 1e-4f);

  AudioListener::SetPause(world, true);
  Run(3);
  EXPECT_NEAR(main->time(), 0.25f, 1e-4f) << "paused sources keep their position";
  ASSERT_EQ(main->oneShots().size(), 1u);
  EXPECT_NEAR(main->oneShots()[0].time, 0.25f, 1e-4f) << "one-shots hold too";
  EXPECT_TRUE(main->isPlaying()) << "the listener pause is not a stop";
  EXPECT_NEAR(menu->time(), 1.0f, 1e-4f) << "a source that ignores the pause plays on";
  // The cast is unchecked: it holds while the fixture's AudioSystem runs on a SilentAudioBackend,
  // so a different backend there means changing this line.
  auto& backend = static_cast<SilentAudioBackend&>(audio.backend());
  EXPECT_TRUE(backend.lastPaused());
  EXPECT_EQ(backend.lastSourceCount(), 2u);

  AudioListener::SetPause(world, false);
  Run(1);
  EXPECT_NEAR(main->time(), 0.5f, 1e-4f) << "resumes where it was";
}

TEST_F(AudioTest, MuteSilencesWithoutTouchingVolumeOrPosition) {
  AudioSource* s = Source(Clip(10), true);
  s->volume = 0.7f;
  s->Play();
  Run(1);
  s->mute = true;
  Run(2);
  EXPECT_FLOAT_EQ(s->volume, 0.7f);
  EXPECT_FLOAT_EQ(s->Gain(), 0.7f) << "the backend applies mute; the gain stays";
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.75f, 1e-4f) << "a muted source keeps playing silently";
  s->mute = false;
  Run(1);
  EXPECT_NEAR(s->time(), 1.0f, 1e-4f);
}

TEST_F(AudioTest, ClipEndStopsOrWraps) {
  // After five frames the unlooped clip has ended and its time reads 0; the looped one has
  // wrapped, 1.25 - 1 = 0.25.
  struct Case {
    bool loop;
    bool playingAfter;
    float timeAfter;
  } cases[] = {{false, false, 0.0f}, {true, true, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "once");
    AudioSource* s = Source(Clip(1), c.loop);
    s->Play();
    Run(5);  // 1.25 s into a 1 s clip
    EXPECT_EQ(s->isPlaying(), c.playingAfter);
    EXPECT_NEAR(s->time(), c.timeAfter, 1e-4f);
    bool listed = false;
    // Looks for this source by pointer instead of counting the list, since the source of the
    // earlier case stays in the same world.
    for (AudioSource* a : audio.audibleSources()) listed |= a == s;
    EXPECT_EQ(listed, c.playingAfter) << "only sounding sources reach the backend";
    s->Stop();
  }
}

TEST_F(AudioTest, OneShotLaysOverTheMainClipAndEnds) {
  AudioSource* s = Source(Clip(10), true);
  s->volume = 0.8f;
  s->Play();
  Run(2);
  s->PlayOneShot(Clip(0.5f, "click"), 0.5f);
  ASSERT_EQ(s->oneShots().size(), 1u);
  EXPECT_EQ(s->oneShots()[0].clip->name, "click");
  EXPECT_FLOAT_EQ(s->oneShots()[0].volumeScale, 0.5f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f) << "a one-shot does not restart the main clip";
  Run(2);
  EXPECT_TRUE(s->oneShots().empty()) << "a one-shot goes when its clip has played";
  EXPECT_TRUE(s->isPlaying());

  s->PlayOneShot(Clip(0.25f, "short"));
  s->PlayOneShot(Clip(2, "long"));
  // The short clip ends after the first of these frames and the long one runs on to 0.5; removing
  // the front entry must not skip or drop the one behind it.
  Run(2);
  ASSERT_EQ(s->oneShots().size(), 1u);
  EXPECT_EQ(s->oneShots()[0].clip->name, "long") << "an ended one-shot leaves the later ones sounding";
  EXPECT_NEAR(s->oneShots()[0].time, 0.5f, 1e-4f);

  AudioSource* quiet = Source(Clip(1));
  quiet->PlayOneShot(Clip(1, "beep"));
  EXPECT_FALSE(quiet->isPlaying()) << "a one-shot is not the main clip";
  EXPECT_EQ(audio.audibleSources().size(), 2u) << "but the backend still hears it";
}

TEST_F(AudioTest, OneShotsBeyondTheLimitReplaceTheOldest) {
  AudioSource* s = Source(Clip(1));
  // Three clips more than the limit push out n0, n1 and n2. If the limit were 4, n0 to n6 would be
  // played and n3 to n6 kept, oldest at the front.
  for (size_t i = 0; i < AudioSource::kMaxOneShots + 3; ++i) s->PlayOneShot(Clip(1, "n" + std::to_string(i)));
  ASSERT_EQ(s->oneShots().size(), AudioSource::kMaxOneShots);
  EXPECT_EQ(s->oneShots().front().clip->name, "n3");
  EXPECT_EQ(s->oneShots().back().clip->name, "n" + std::to_string(AudioSource::kMaxOneShots + 2));
}

TEST_F(AudioTest, PauseHoldsAndPlayRestarts) {
  AudioSource* s = Source(Clip(10));
  s->Play();
  Run(2);
  s->Pause();
  Run(2);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  s->UnPause();
  Run(1);
  EXPECT_NEAR(s->time(), 0.75f, 1e-4f);
  // The serial tells a restart from playback that simply went on, as isPlaying is true before and
  // after this Play.
  uint64_t serial = s->playSerial();
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_GT(s->playSerial(), serial);
}

TEST_F(AudioTest, PlayOnAwakeFollowsActivation) {
  world.BeginBuild();
  GameObject* o = world.CreateObject("engine");
  auto* s = o->AddComponent<AudioSource>();
  s->clip = Clip(10);
  world.EndBuild();
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake starts the clip when the object wakes";
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "an inactive source does not play";
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, GroupsAreFoundByPathFirstMatchFirst) {
  AudioMixer& mixer = audio.AddMixer("Game");
  AudioMixerGroup* driving = mixer.AddGroup("Driving");
  mixer.AddGroup("Music");
  AudioMixerGroup* vehicles = mixer.AddGroup("Vehicles");
  mixer.AddGroup("Driving", vehicles);
  mixer.AddGroup("DrivingLoud");
  EXPECT_EQ(audio.FindMixer("Game"), &mixer);
  EXPECT_EQ(driving->path(), "Master/Driving");

  // A query matches whole path parts ending at the group's own name, case included. Driving finds
  // both groups of that name but not DrivingLoud, and Master finds the root without the groups
  // below it. The paths are compared in order, so the order of the matches is checked too.
  struct Case {
    const char* query;
    std::vector<std::string> paths;
  } cases[] = {
      {"Driving", {"Master/Driving", "Master/Vehicles/Driving"}},
      {"Master/Driving", {"Master/Driving"}},
      {"Vehicles/Driving", {"Master/Vehicles/Driving"}},
      {"Master", {"Master"}},
      {"riving", {}},
      {"driving", {}},
      {"Master/Nothing", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    std::vector<std::string> got;
    for (const auto& g : mixer.FindMatchingGroups(c.query)) got.push_back(g->path());
    EXPECT_EQ(got, c.paths);
  }
  EXPECT_EQ(mixer.FindMatchingGroups("").size(), mixer.groups().size());
}

TEST_F(AudioTest, GainMultipliesDownTheGroupChain) {
  AudioMixer& mixer = audio.AddMixer("Game");
  AudioMixerGroup* vehicles = mixer.AddGroup("Vehicles");
  AudioMixerGroup* driving = mixer.AddGroup("Driving", vehicles);
  mixer.master()->volume = 0.8f;
  vehicles->volume = 0.5f;
  AudioSource* s = Source(Clip(1));
  s->volume = 0.5f;
  s->outputAudioMixerGroup = driving;
  // 0.5 for the source, 0.5 for vehicles and 0.8 for the master give 0.2; driving keeps a volume
  // of 1. The mute on vehicles, one level above the source's own group, then brings the product to
  // 0.
  EXPECT_FLOAT_EQ(s->Gain(), 0.2f);
  vehicles->mute = true;
  EXPECT_FLOAT_EQ(s->Gain(), 0.0f);
  vehicles->mute = false;
  s->volume = 3.0f;
  EXPECT_FLOAT_EQ(s->Gain(), 0.4f) << "source volume is clamped to 1";
}

TEST(AudioMixerLifetime, SourceOutlivesItsMixerGroup) {
  World world;
  world.AddSystem<AudioSystem>();
  auto* s = world.CreateObject("s")->AddComponent<AudioSource>();
  s->volume = 0.5f;
  {
    // A local mixer, not one from AddMixer, so it and its groups are gone at the closing brace
    // while the source still refers to one. Until then the gain is 0.5 * 0.5 = 0.25; afterwards
    // the source's own volume is all that counts.
    AudioMixer mixer("temporary");
    s->outputAudioMixerGroup = mixer.AddGroup("Driving");
    mixer.master()->volume = 0.5f;
    EXPECT_FLOAT_EQ(s->Gain(), 0.25f);
  }
  EXPECT_FALSE(s->outputAudioMixerGroup) << "the group reads absent once its mixer is gone";
  EXPECT_FLOAT_EQ(s->Gain(), 0.5f);
}

TEST(AudioSourceLifetime, DestroyedSourceLeavesTheMix) {
  World world;
  AudioSystem& audio = world.AddSystem<AudioSystem>();
  GameObject* a = world.CreateObject("a");
  GameObject* b = world.CreateObject("b");
  for (GameObject* o : {a, b}) {
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Clip(5);
    s->loop = true;
    s->Play();
  }
  ASSERT_EQ(audio.audibleSources().size(), 2u);
  // Takes the source out at once, with no tick in between, so the list must already be one shorter
  // on the next line.
  world.DestroyImmediate(a);
  ASSERT_EQ(audio.audibleSources().size(), 1u);
  EXPECT_EQ(audio.audibleSources()[0]->gameObject(), b);
  world.Tick(kFrame);
  EXPECT_NEAR(b->GetComponent<AudioSource>()->time(), 0.25f, 1e-4f);
}

}  // namespace
