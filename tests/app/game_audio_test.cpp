// A game run as main() makes it has one mixer with a "Driving" group, and the level's tractor is
// heard through it; a headless run keeps the silent backend.

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_bootstrap.h"
#include "camera/audio_mixer_for_vehicle.h"
#include "level/gameplay_manager.h"
#include "menus/loading_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/store/memory_store.h"
#include "scenes/tractor_builder.h"

namespace furrow {
namespace {

TEST(GameAudio, TheLevelsTractorIsRoutedIntoTheRunsDrivingGroup) {
  MemoryStore store;
  GameBootstrap game(store, {});
  auto* audio = game.world().GetSystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  AudioMixer* mixer = audio->FindMixer(TractorBuilder::kMixerName);
  ASSERT_NE(mixer, nullptr);
  const auto driving = mixer->FindMatchingGroups(AudioMixerForVehicle::kGroupPath);
  ASSERT_EQ(driving.size(), 1u);
  EXPECT_EQ(dynamic_cast<OpenALAudioBackend*>(&audio->backend()), nullptr) << "headless runs are silent";

  std::ostringstream err;
  ASSERT_TRUE(game.Start("Gameplay", err)) << err.str();
  for (int i = 0; i < 30; ++i) game.world().Tick(1.0f / 60.0f);
  ASSERT_TRUE(GameplayManager::instance);
  GameObject* tractor = GameplayManager::instance->CurrentTractor.Get();
  ASSERT_NE(tractor, nullptr);
  GameObject* sound = tractor->FindChild("EngineSound");
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetComponent<AudioSource>()->outputAudioMixerGroup.Get(), driving.front().Get());
}

// The menu music plays in the menus only: it rests while a level plays its own music and goes on
// where it was when the menus come back.
TEST(GameAudio, TheMenuMusicPlaysOnlyInTheMenus) {
  MemoryStore store;
  GameBootstrap game(store, {});
  std::ostringstream err;
  ASSERT_TRUE(game.Start("MainMenu", err)) << err.str();
  World& world = game.world();
  auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Tick(1.0f / 60.0f);
  };
  auto source = [&](const char* name) {
    GameObject* o = world.Find(name);
    return o ? o->GetComponent<AudioSource>() : nullptr;
  };
  run(0.5);
  AudioSource* menuMusic = source("MenuMusic");
  ASSERT_NE(menuMusic, nullptr);
  EXPECT_TRUE(menuMusic->isPlaying());

  for (const char* next : {"Gameplay", "MainMenu", "Garage", "Gameplay"}) {
    ASSERT_TRUE(LoadingManager::instance);
    LoadingManager::instance->LoadScene(next);
    run(1.0);
    EXPECT_TRUE(menuMusic->isPlaying() == (std::string(game.scenes().activeSceneName()) != "Gameplay"))
        << "the loading panel still belongs to the scene before " << next;
    run(6.0);
    ASSERT_EQ(game.scenes().activeSceneName(), next);
    const bool level = std::string(next) == "Gameplay";
    EXPECT_EQ(menuMusic->isPlaying(), !level) << next;
    if (level) {
      AudioSource* levelMusic = source("BgMusic");
      ASSERT_NE(levelMusic, nullptr);
      EXPECT_TRUE(levelMusic->isPlaying()) << "the level's own music plays alone";
    }
  }
  EXPECT_EQ(world.Find("MenuMusic"), menuMusic->gameObject()) << "one music object all along";
}

}  // namespace
}  // namespace furrow
