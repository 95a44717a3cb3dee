// Plays one clip at a time.
#pragma once

#include "base/ref.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

/// Whether it plays follows the game's unscaled time, not the device, so the game runs the same without one.
/// It stops when it is disabled.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& original) : Component(original), settings_(original.settings_) {}

  const Ref<AudioClip>& Clip() const { return settings_.clip; }
  /// Another clip stops the one that plays.
  void SetClip(Ref<AudioClip> clip);
  bool Loop() const { return settings_.loop; }
  void SetLoop(bool loop);
  /// From 0 to 1.
  float Volume() const { return settings_.volume; }
  void SetVolume(float volume);
  bool Mute() const { return settings_.mute; }
  void SetMute(bool mute);

  /// From the start. Does nothing without a clip, or while disabled.
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  struct Settings {
    Ref<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
  };

  float Gain() const { return settings_.mute ? 0 : settings_.volume; }

  Settings settings_;
  std::optional<double> startedAt_;
  int voice_ = 0;
};
