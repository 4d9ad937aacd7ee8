/*
 * Brings a pool of OpenAL sources into line with the state handed over each frame. Mix matches
 * main clips and one-shots to voices by id, takes a free voice for a new sound, and pushes gain,
 * pitch and position to it. Voices that no sound claimed are freed at the end of the same pass.
 * AudioSource keeps the playback clock, and a voice takes its position from it only when started.
 * A null context_ marks the backend as closed, and Mix and Close then return at once.
 */
#include "platform/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace furrow {

namespace {

// OpenAL's frame is right-handed with -z forward; ours is left-handed with +z forward.
inline Vec3 ToAL(const Vec3& v) { return {v.x, v.y, -v.z}; }

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

}  // namespace

OpenALAudioBackend::OpenALAudioBackend(const std::string& deviceName, int maxVoices, Diagnostics& diagnostics)
    : diagnostics_(diagnostics) {
  ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!device) {
    diagnostics_.Report("audio: no OpenAL device" + (deviceName.empty() ? std::string() : " \"" + deviceName + "\"") +
               " could be opened; the game plays without sound");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    diagnostics_.Report("audio: the OpenAL device opened but gave no context; the game plays without sound");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  // Stored only once both exist, so a failure above leaves isOpen() false and the pool empty.
  device_ = device;
  context_ = context;
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);  // full gain within minDistance, silent at maxDistance

  // The pool is made once; a device may offer fewer sources than asked for.
  voices_.reserve(static_cast<size_t>(std::max(maxVoices, 0)));
  for (int i = 0; i < maxVoices; ++i) {
    // Reading the error clears it, so the check below sees only what alGenSources raised.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    Voice v;
    v.source = source;
    voices_.push_back(v);
  }
  buffers_.reserve(64);
}

OpenALAudioBackend::~OpenALAudioBackend() { Close(); }

// Order matters: OpenAL refuses to delete a buffer still attached to a source, so the voices go
// first. The context is released before it is destroyed, and the device closes last. Nulling the
// handles makes a second call do nothing.
void OpenALAudioBackend::Close() {
  if (!context_) return;
  alcMakeContextCurrent(Context(context_));
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
  }
  voices_.clear();
  for (auto& [clip, entry] : buffers_)
    if (entry.buffer) alDeleteBuffers(1, &entry.buffer);
  buffers_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(Context(context_));
  alcCloseDevice(Device(device_));
  context_ = nullptr;
  device_ = nullptr;
}

int OpenALAudioBackend::voicesInUse() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.inUse ? 1 : 0;
  return n;
}

// Sources and one-shots are numbered by separate counters that both start at 1, so the flag is
// needed to tell source 5 from one-shot 5.
OpenALAudioBackend::Voice* OpenALAudioBackend::FindVoice(uint64_t key, bool oneShot) {
  for (Voice& v : voices_)
    if (v.inUse && v.key == key && v.oneShot == oneShot) return &v;
  return nullptr;
}

OpenALAudioBackend::Voice* OpenALAudioBackend::TakeVoice(uint64_t key, bool oneShot) {
  for (Voice& v : voices_) {
    if (v.inUse) continue;
    v.inUse = true;
    v.key = key;
    v.oneShot = oneShot;
    v.playing = false;
    // Play raises a source's serial to at least 1, so 0 cannot match a playing main clip and Mix
    // will call Start.
    v.playSerial = 0;
    v.clip = nullptr;
    return &v;
  }
  return nullptr;  // every voice is busy: this sound goes unheard
}

void OpenALAudioBackend::FreeVoice(Voice& v) {
  // OpenAL rejects a buffer change on a playing or paused source, so the stop comes first.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  v.inUse = false;
  v.playing = false;
  v.clip = nullptr;
}

// Caches one entry per clip, failures included: an empty or refused clip is stored with buffer 0,
// so later starts do not convert or upload it again.
unsigned int OpenALAudioBackend::Buffer(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.buffer;
  ClipBuffer entry;
  entry.clip = clip;
  if (!clip->samples.empty()) {
    scratch_.resize(clip->samples.size());
    // Clamping keeps loud samples within 16 bits: 1.2 becomes 32767 rather than 39320, which would
    // not fit, and 0.5 becomes 16384.
    for (size_t i = 0; i < clip->samples.size(); ++i)
      scratch_[i] = static_cast<int16_t>(std::lround(std::clamp(clip->samples[i], -1.0f, 1.0f) * 32767.0f));
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() == AL_NO_ERROR) {
      alBufferData(buffer, AL_FORMAT_MONO16, scratch_.data(), static_cast<ALsizei>(scratch_.size() * sizeof(int16_t)),
                   clip->sampleRate > 0 ? clip->sampleRate : 44100);
      if (alGetError() == AL_NO_ERROR) {
        entry.buffer = buffer;
      } else {
        alDeleteBuffers(1, &buffer);
        diagnostics_.Report("audio: clip \"" + clip->name + "\" could not be uploaded; it stays silent");
      }
    }
  }
  const unsigned int buffer = entry.buffer;
  buffers_.emplace(clip.get(), std::move(entry));
  return buffer;
}

void OpenALAudioBackend::Start(Voice& v, const AudioClipPtr& clip, float offset, bool loop) {
  alSourceStop(v.source);
  v.playing = false;
  v.clip = clip.get();
  const ALuint buffer = Buffer(clip);
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  const float length = clip->length();
  // A sound that gets its voice late, say 0.5 s in, joins at that point instead of at its
  // beginning. Offsets outside the clip are skipped, as OpenAL would reject them.
  if (buffer && offset > 0.0f && offset < length) alSourcef(v.source, AL_SEC_OFFSET, offset);
}

void OpenALAudioBackend::Hold(Voice& v, bool shouldPlay) {
  // v.playing holds the last request, not OpenAL's own state, so an unchanged request makes no
  // OpenAL call.
  if (shouldPlay == v.playing) return;
  if (shouldPlay) {
    ALint state = AL_INITIAL;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A sound that ran out in OpenAL a moment before our clock says so must not start over.
    if (state != AL_STOPPED) alSourcePlay(v.source);
  } else {
    alSourcePause(v.source);
  }
  v.playing = shouldPlay;
}

void OpenALAudioBackend::Mix(const AudioMixState& state) {
  if (!context_) return;
  // AL calls act on the current context, which other code may have switched since the last frame.
  if (alcGetCurrentContext() != Context(context_)) alcMakeContextCurrent(Context(context_));

  // The listener, in OpenAL's frame.
  const Vec3 lp = ToAL(state.listenerPosition);
  const Vec3 forward = ToAL(state.listenerRotation * Vec3::Forward());
  const Vec3 up = ToAL(state.listenerRotation * Vec3::Up());
  const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListener3f(AL_POSITION, lp.x, lp.y, lp.z);
  alListenerfv(AL_ORIENTATION, orientation);

  for (Voice& v : voices_) v.seen = false;
  bool heardThroughPause = false;

  for (AudioSource* s : state.sources) {
    const bool held = state.listenerPaused && !s->ignoreListenerPause;
    if (state.listenerPaused && s->ignoreListenerPause) heardThroughPause = true;
    const bool shouldPlay = !held && !s->isPaused();
    // Mute sends zero gain but leaves the voice running, so unmuting is heard at the current
    // position.
    const float gain = s->mute ? 0.0f : s->Gain();
    const float pitch = std::clamp(s->pitch, kMinPitch, kMaxPitch);
    // Without a listener spatial sources sound as 2D.
    const bool spatial = state.listener != nullptr && s->spatialBlend >= 0.5f;
    const Vec3 position = spatial ? ToAL(s->transform().position()) : Vec3{};
    // Keeps 0 < reference <= farthest: minDistance 5 with maxDistance 2 gives 5 and 5. With 10 and
    // 110, a spatial source 60 away plays at half its gain under the linear model.
    const float reference = std::max(s->minDistance, 1e-3f);
    const float farthest = std::max(s->maxDistance, reference);

    auto place = [&](Voice& v, float voiceGain) {
      v.seen = true;
      alSourcef(v.source, AL_GAIN, std::clamp(voiceGain, 0.0f, 1.0f));
      alSourcef(v.source, AL_PITCH, pitch);
      // A non-spatial voice sits at the listener's own position with rolloff off, so distance and
      // direction do not change it.
      alSourcei(v.source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
      alSource3f(v.source, AL_POSITION, position.x, position.y, position.z);
      alSourcef(v.source, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
      alSourcef(v.source, AL_REFERENCE_DISTANCE, reference);
      alSourcef(v.source, AL_MAX_DISTANCE, farthest);
      Hold(v, shouldPlay);
    };

    // The main clip: playing, or paused with a voice that holds its place.
    const uint64_t id = s->audioId();
    Voice* main = s->clip ? FindVoice(id, false) : nullptr;
    // A paused clip without a voice does not take one from the pool; it gets one after UnPause and
    // starts at the source's time().
    if (s->clip && (s->isPlaying() || (s->isPaused() && main))) {
      if (!main) main = TakeVoice(id, false);
      // A new serial means Play was called again, perhaps with the same clip; a different pointer
      // means the clip was swapped without Play. Either one restarts the voice.
      if (main && (main->playSerial != s->playSerial() || main->clip != s->clip.get())) {
        Start(*main, s->clip, s->time(), s->loop);
        main->playSerial = s->playSerial();
      }
      if (main) {
        // Sent on each Mix so that a loop flag changed during playback takes hold.
        alSourcei(main->source, AL_LOOPING, s->loop ? AL_TRUE : AL_FALSE);
        place(*main, gain);
      }
    }

    for (const AudioSource::OneShot& shot : s->oneShots()) {
      if (!shot.clip) continue;
      Voice* v = FindVoice(shot.id, true);
      if (!v) {
        v = TakeVoice(shot.id, true);
        if (v) Start(*v, shot.clip, shot.time, false);
      }
      if (v) place(*v, gain * shot.volumeScale);
    }
  }

  // Sounds that ended or were stopped are no longer in the state, so their voices return to the
  // pool and can be taken from the next Mix on.
  for (Voice& v : voices_)
    if (v.inUse && !v.seen) FreeVoice(v);

  // The listener pause silences the output as well, unless a sound that ignores it is playing.
  const float listenerGain = state.listenerPaused && !heardThroughPause ? 0.0f : state.listenerVolume;
  alListenerf(AL_GAIN, std::clamp(listenerGain, 0.0f, 1.0f));
}

}  // namespace furrow
