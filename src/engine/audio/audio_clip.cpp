/*
 * Decodes a sound on demand and remembers its length, so Length needs no second decoding after the
 * samples have been unloaded.
 */
#include "engine/audio/audio_clip.h"

#include "base/debug.h"
#include "engine/audio/mixer.h"

float AudioClip::Length() {
  if (!length_) Samples();
  return *length_;
}

std::shared_ptr<Mix_Chunk> AudioClip::Samples() {
  if (samples_) return samples_;
  samples_ = Mixer::Decode(read_().value_or(""));
  if (!samples_ && !length_) Debug::LogError("The sound " + name_ + " cannot be decoded.");
  length_ = samples_ ? Mixer::Seconds(*samples_) : 0;
  return samples_;
}
