/*
 * Plays generated tones through the OpenAL backend and judges them by the peak levels in a wave
 * file that stands in for the sound card. The driver choice is set up while the program's globals
 * are initialised, before a test body can open a device. Each test hands a backend to a world's
 * AudioSystem and ticks frames. The tests that listen to the result let the world go out of scope
 * first, because ReadPeaks needs the file of a closed device. Backend messages collect in the
 * fixture's log.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/diagnostics.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// OpenAL Soft reads its driver list and configuration once, at its first use, so this suite picks
// the file-writing "wave" driver before anything opens a device: every device this test program
// opens writes to `WaveFile()` instead of a sound card.
struct WaveDriver {
  WaveDriver() {
    // The process id in the directory name keeps two runs at the same time from writing to one
    // file.
    dir = fs::temp_directory_path() / ("furrow-openal-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path conf = dir / "alsoft.conf";
    wav = dir / "out.wav";
    // The stream is a temporary, so the configuration is flushed and closed at the end of this
    // statement, before the environment points to it.
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = float32\n"
                        << "frequency = 44100\nhrtf = false\n[wave]\nfile = " << wav.string() << "\n";
    // The last argument, 1, replaces a value already set in the environment, so a developer's own
    // OpenAL settings do not leak into the tests.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  ~WaveDriver() {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, which matters inside a
    // destructor.
    fs::remove_all(dir, ignored);
  }
  fs::path dir, wav;
};

const fs::path& WaveFile() {
  // Built at the first call and only once; its destructor removes the directory when the program
  // exits.
  static const WaveDriver driver;
  return driver.wav;
}
// Nothing needs the value. Initialising this global calls WaveFile(), and that sets the
// environment before the tests run.
const fs::path& kWaveFileAtStart = WaveFile();

/// Left and right peaks of a finished wave file (samples scaled to [-1, 1]); empty if unreadable.
struct Peaks {
  // Becomes true once a data chunk in a known sample format has been walked. It can be true with
  // zero frames, so callers check the frame count as well.
  bool read = false;
  int channels = 0;
  size_t frames = 0;
  float left = 0.0f, right = 0.0f;
};

// Walks the RIFF chunks from byte 12, keeps the layout found in "fmt " and scans the samples at
// "data". The format chunk has to come first: without it the frame size is zero and the result
// stays unread.
Peaks ReadPeaks(const fs::path& path) {
  Peaks p;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size test comes first because the comparisons read up to byte 11.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return p;
  // Copying the bytes avoids misaligned reads. They are taken in the host's order, which agrees
  // with RIFF's little-endian fields on a little-endian machine.
  auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, bytes.data() + at, 2); return v; };
  auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, bytes.data() + at, 4); return v; };
  int format = 0, bits = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
      format = u16(body);
      p.channels = u16(body + 2);
      bits = u16(body + 14);
      // The sub-format's first two bytes carry the real format code, so 26 bytes of the chunk must
      // be there before they are read.
      if (format == 0xFFFE && body + 26 <= bytes.size()) format = u16(body + 24);  // extensible: sub-format
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // The size is patched in when the device closes; read to the end whatever it says.
      const size_t end = bytes.size();
      // Stereo float32 gives 2 * 4 = 8 bytes a frame. A zero here would keep the loop below from
      // advancing, hence the early return.
      const size_t frameBytes = static_cast<size_t>(p.channels) * static_cast<size_t>(bits / 8);
      if (frameBytes == 0) return p;
      // A frame cut short at the end of the file is left out.
      for (size_t f = body; f + frameBytes <= end; f += frameBytes) {
        // Channels past the second are ignored, and a mono file fills only the left peak.
        for (int c = 0; c < std::min(p.channels, 2); ++c) {
          const size_t s = f + static_cast<size_t>(c) * static_cast<size_t>(bits / 8);
          float v = 0.0f;
          // Format 3 is IEEE float and 1 is integer PCM. Dividing by 32768 maps the lowest 16-bit
          // value, -32768, to exactly -1.
          if (format == 3 && bits == 32) std::memcpy(&v, bytes.data() + s, 4);
          else if (format == 1 && bits == 16) v = static_cast<int16_t>(u16(s)) / 32768.0f;
          else return p;
          float& peak = c == 0 ? p.left : p.right;
          peak = std::max(peak, std::fabs(v));
        }
        ++p.frames;
      }
      p.read = true;
      return p;
    }
    // RIFF pads chunks to an even length: a chunk of 5 bytes is followed by one pad byte, so the
    // next header starts at body + 6.
    at = body + size + (size & 1);
  }
  return p;
}

// Makes a 440 Hz sine. The sample count is cut to a whole number, so 0.25 s at 22050 Hz gives 5512
// samples; that is 110 cycles almost exactly, which keeps the seam of a looped tone small.
AudioClipPtr Tone(float seconds, float amplitude = 0.5f) {
  const int rate = 22050;
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(2.0f * kPi * 440.0f * static_cast<float>(i) / rate);
  return std::make_shared<AudioClip>("tone", std::move(samples), rate);
}

class OpenALBackendTest : public ::testing::Test {
 protected:
  /// Runs frames at about real speed, since the device consumes sound in real time.
  static void RunRealTime(World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Tick(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  }

  DiagnosticsRecord diagnostics;
  // An alias for the record's lines, so it must be declared after the record it binds to.
  std::vector<std::string>& log = diagnostics.lines;
};

TEST_F(OpenALBackendTest, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  auto backend = std::make_unique<OpenALAudioBackend>("Furrow test: no such device", OpenALAudioBackend::kDefaultVoices, diagnostics);
  EXPECT_FALSE(backend->isOpen());
  EXPECT_EQ(backend->voiceCount(), 0);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no OpenAL device"), std::string::npos) << log[0];
  // SetBackend takes over the unique_ptr, so this plain pointer is kept for the checks. It owns
  // nothing and is usable only while the world's audio system holds the backend.
  OpenALAudioBackend* al = backend.get();

  World world;
  AudioSystem& audio = world.AddSystem<AudioSystem>();
  audio.SetBackend(std::move(backend));
  world.CreateObject("Ears")->AddComponent<AudioListener>();
  auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  source->clip = Tone(1.0f);
  source->loop = true;
  source->Play();
  // Adds a one-shot beside the looping clip, so both ways of playing run without a device.
  source->PlayOneShot(Tone(0.2f));
  for (int i = 0; i < 10; ++i) world.Tick(1.0f / 60.0f);
  AudioListener::SetPause(world, true);
  world.Tick(1.0f / 60.0f);
  EXPECT_TRUE(source->isPlaying()) << "the model goes on as before";
  EXPECT_EQ(al->voicesInUse(), 0);
  EXPECT_EQ(al->bufferCount(), 0u);
  EXPECT_EQ(log.size(), 1u) << "one line, not one a frame";
}

struct WaveCase {
  const char* name;
  bool oneShot;      // play the tone as a one-shot instead of the main clip
  bool mute;         // the source's mute flag
  bool pause;        // the listener pause
  bool expectSound;
};

class OpenALWaveTest : public OpenALBackendTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(OpenALWaveTest, WritesWhatThePlayerShouldHear) {
  const WaveCase& c = GetParam();
  auto backend = std::make_unique<OpenALAudioBackend>(std::string(), OpenALAudioBackend::kDefaultVoices, diagnostics);
  // The installed library may lack the wave driver; that skips the case instead of failing it.
  if (!backend->isOpen())
    GTEST_SKIP() << "OpenAL Soft's wave driver did not open (" << (log.empty() ? "" : log[0]) << ")";
  OpenALAudioBackend* al = backend.get();
  {
    // The world lives in an inner scope so that its audio system, and the backend with it, is gone
    // before the file is read.
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>();
    audio.SetBackend(std::move(backend));
    world.CreateObject("Ears")->AddComponent<AudioListener>();
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->volume = 0.8f;
    source->mute = c.mute;
    AudioListener::SetPause(world, c.pause);
    if (c.oneShot) {
      source->PlayOneShot(Tone(1.0f));
    } else {
      source->clip = Tone(0.25f);
      source->loop = true;
      source->Play();
    }
    // Twenty frames last about a third of a second. The one-shot lasts 1 s and the clip loops, so
    // neither ends by itself before the voice is counted.
    RunRealTime(world, 20);
    EXPECT_EQ(al->voicesInUse(), 1) << "a muted or paused sound keeps its voice";
    EXPECT_EQ(al->bufferCount(), 1u);
  }  // closing the device finishes the file
  const Peaks peaks = ReadPeaks(WaveFile());
  ASSERT_TRUE(peaks.read) << "no readable wave file at " << WaveFile();
  // At 44100 Hz, 4410 frames are 0.1 s. Without this check an empty file would pass as silence in
  // the muted and paused cases.
  ASSERT_GT(peaks.frames, 4410u) << "less than 0.1 s written";
  const float peak = std::max(peaks.left, peaks.right);
  // The tone peaks at 0.5 * 0.8 = 0.4 before any panning, so 0.05 leaves a wide margin while still
  // being far above silence.
  if (c.expectSound) EXPECT_GT(peak, 0.05f);
  else EXPECT_LT(peak, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenALWaveTest,
                         ::testing::Values(WaveCase{"Playing", false, false, false, true},
                                           WaveCase{"OneShot", true, false, false, true},
                                           WaveCase{"Muted", false, true, false, false},
                                           WaveCase{"ListenerPaused", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenALBackendTest, PlacesSoundsInTheGamesLeftHandedFrame) {
  auto backend = std::make_unique<OpenALAudioBackend>(std::string(), OpenALAudioBackend::kDefaultVoices, diagnostics);
  if (!backend->isOpen()) GTEST_SKIP() << "OpenAL Soft's wave driver did not open";
  {
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>();
    audio.SetBackend(std::move(backend));
    // The listener faces +x; with y up in our frame its left hand points along +z.
    GameObject* ears = world.CreateObject("Ears");
    ears->transform.SetEulerAngles({0, 90, 0});
    ears->AddComponent<AudioListener>();
    GameObject* speaker = world.CreateObject("Speaker");
    speaker->transform.SetPosition({0, 0, 3});
    auto* source = speaker->AddComponent<AudioSource>();
    // Fully spatial, and at 3 units the speaker is inside the minimum distance, so the test turns
    // on direction rather than on falloff.
    source->spatialBlend = 1.0f;
    source->minDistance = 5.0f;
    source->clip = Tone(0.25f);
    source->loop = true;
    source->Play();
    RunRealTime(world, 20);
  }
  const Peaks peaks = ReadPeaks(WaveFile());
  ASSERT_TRUE(peaks.read);
  EXPECT_GT(peaks.left, 0.05f);
  // Compares the two sides instead of asking for silence on the right, since panning may leave
  // some sound there. A frame mirrored by mistake would make the right side louder.
  EXPECT_GT(peaks.left, 2.0f * peaks.right) << "left " << peaks.left << ", right " << peaks.right;
}

}  // namespace
}  // namespace furrow
