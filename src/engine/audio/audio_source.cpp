/*
 * Tracks playing by a start time, apart from the mixer voice that is heard. Play sets the time
 * only for a clip of positive length, and SetClip stops before it exchanges the clip. So a set
 * start time means a usable clip, which IsPlaying and SetLoop rely on.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "base/geometry.h"
#include "engine/audio/mixer.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(AudioSource)

void AudioSource::SetClip(Ref<AudioClip> clip) {
  if (clip != settings_.clip) Stop();
  settings_.clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop == settings_.loop) return;
  // Clears the start time of a clip that has run out, so that turning on the loop does not revive
  // it.
  if (!IsPlaying()) Stop();
  settings_.loop = loop;
  if (!startedAt_) return;
  // The mixer cannot make a running voice repeat, but it can end one with its current round.
  if (loop) return Play();
  const float length = settings_.clip->Length();
  const double played = std::fmod(Time::UnscaledNow() - *startedAt_, length);
  // Started 5 s ago with a length of 2 s, it has played 1 s of this round and stops after 1 more.
  startedAt_ = Time::UnscaledNow() - played;
  Mixer::StopAfter(voice_, static_cast<float>(length - played));
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = Clamp01(volume);
  Mixer::SetGain(voice_, Gain());
}

void AudioSource::SetMute(bool mute) {
  settings_.mute = mute;
  Mixer::SetGain(voice_, Gain());
}

void AudioSource::Play() {
  Stop();
  if (!settings_.clip || !IsRunning() || settings_.clip->Length() <= 0) return;
  voice_ = Mixer::Play(settings_.clip->Samples(), settings_.loop, Gain());
  startedAt_ = Time::UnscaledNow();
}

void AudioSource::Stop() {
  Mixer::Stop(voice_);
  startedAt_.reset();
}

bool AudioSource::IsPlaying() const {
  return startedAt_ && (settings_.loop || Time::UnscaledNow() - *startedAt_ < settings_.clip->Length());
}
