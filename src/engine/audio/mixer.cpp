/*
 * Plays decoded sounds on a fixed set of mixer channels and names each playing by a voice number.
 * Play ties a new voice to a free channel, and later calls look the voice up, so a number whose
 * channel has been given away does nothing. A channel shares ownership of its samples, which keeps
 * them alive while they sound. Without a device a dummy driver is opened, so that decoding works
 * while Play stays silent.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>

#include "base/debug.h"
#include "base/geometry.h"

namespace Mixer {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;
constexpr int kChannels = 48;

struct Channel {
  int voice = 0;
  std::shared_ptr<Mix_Chunk> samples;
};

std::array<Channel, kChannels> channels;
int lastVoice = 0;
bool deviceWanted = true;
bool open = false;

bool OpenDriver() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kSpeakers, kBufferFrames, nullptr, 0) == 0) return true;
  // The driver is chosen when the subsystem starts, so it has to be shut down before the dummy one
  // can be tried.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

void EnsureOpen() {
  if (open) return;
  open = deviceWanted && OpenDriver();
  if (!open) {
    // Clips still have to be decoded for their lengths, and the library decodes only for an open device.
    if (deviceWanted) Debug::LogWarning("There is no sound device; the game runs without sound.");
    deviceWanted = false;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = OpenDriver();
  }
  if (open) Mix_AllocateChannels(kChannels);
}

int VolumeOf(float gain) { return RoundToInt(Clamp01(gain) * MIX_MAX_VOLUME); }

/// Calls `use(channel)` when the voice still has its channel.
void WithChannel(int voice, auto use) {
  const auto found = std::ranges::find(channels, voice, &Channel::voice);
  // An unused channel has voice 0, so 0 must not match.
  if (voice != 0 && found != channels.end()) use(static_cast<int>(found - channels.begin()));
}

}  // namespace

std::shared_ptr<Mix_Chunk> Decode(std::string_view bytes) {
  EnsureOpen();
  Mix_Chunk* samples = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE);
  if (!samples) return nullptr;
  // The library keeps the whole buffer that its conversion worked in: for a mono file, twice what the samples take.
  if (samples->allocated && samples->alen > 0) {
    if (void* fitted = SDL_realloc(samples->abuf, samples->alen)) samples->abuf = static_cast<Uint8*>(fitted);
  }
  return {samples, Mix_FreeChunk};
}

float Seconds(const Mix_Chunk& samples) {
  // One second is 44100 * 2 * 2 = 176400 bytes. This holds because the device is opened with no
  // changes to the format allowed.
  return static_cast<float>(samples.alen) / (kSampleRate * kSpeakers * sizeof(Sint16));
}

int Play(std::shared_ptr<Mix_Chunk> samples, bool loop, float gain) {
  EnsureOpen();
  const int voice = ++lastVoice;
  // Gives -1 when all channels are busy; the voice then has a number but no sound.
  const int channel = open && deviceWanted && samples ? Mix_GroupAvailable(-1) : -1;
  if (channel < 0) return voice;
  channels.at(channel) = {voice, std::move(samples)};
  // A channel keeps the volume of its former voice, so it is set before the sound starts.
  Mix_Volume(channel, VolumeOf(gain));
  Mix_PlayChannel(channel, channels[channel].samples.get(), loop ? -1 : 0);
  return voice;
}

void SetGain(int voice, float gain) {
  WithChannel(voice, [&](int channel) { Mix_Volume(channel, VolumeOf(gain)); });
}

void StopAfter(int voice, float seconds) {
  // A time of 0 would lift the limit instead of ending the voice, hence at least 1 ms.
  WithChannel(voice, [&](int channel) { Mix_ExpireChannel(channel, std::max(1, RoundToInt(seconds * 1000))); });
}

void Stop(int voice) {
  WithChannel(voice, [](int channel) {
    // Halted first, since clearing the entry may free the samples.
    Mix_HaltChannel(channel);
    channels[channel] = {};
  });
}

void SetPaused(bool paused) {
  if (open) paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

void UseNoDevice() { deviceWanted = false; }

void Close() {
  deviceWanted = true;
  if (!open) return;
  channels = {};
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open = false;
}

}  // namespace Mixer
