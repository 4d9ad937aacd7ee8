// A game run as main() makes it has one mixer with a "Driving" group, and the level's tractor is
// heard through it; a headless run keeps the silent backend.

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_bootstrap.h"
#include "camera/audio_mixer_for_vehicle.h"
#include "level/gameplay_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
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

}  // namespace
}  // namespace furrow
