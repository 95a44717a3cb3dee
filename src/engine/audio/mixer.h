// The sound device, for the audio sources and the application. It opens on first use.
#pragma once

#include <memory>
#include <string_view>

struct Mix_Chunk;

namespace Mixer {

/// Null when the bytes are no sound file.
std::shared_ptr<Mix_Chunk> Decode(std::string_view bytes);
float Seconds(const Mix_Chunk& samples);

/// Gives the number of the new voice. Numbers are never used again, and one that has ended is ignored.
int Play(std::shared_ptr<Mix_Chunk> samples, bool loop, float gain);
void SetGain(int voice, float gain);
/// Stops a looping voice after some time.
void StopAfter(int voice, float seconds);
void Stop(int voice);

void SetPaused(bool paused);
/// Before first use: plays into nothing, as happens by itself when there is no device.
void UseNoDevice();
void Close();

}  // namespace Mixer
