// The audio sources behind `SoundMgr`: one for music, and a pool for effects.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/audio/audio_source.h"
#include "tables/records/config_records.h"

class SoundPlayer : public Component {
 public:
  static constexpr float BGM_FADE_OUT_TIME = 0.5f;
  static constexpr float BGM_FADE_IN_TIME = 0.5f;

  /// On the persistent node "SoundMgr", made on first use.
  static SoundPlayer& Instance();

  void Register(const SoundBaseData& record);
  bool HasSounds() const { return !allSoundData_.empty(); }

  Loan<AudioSource> Play(int soundId, bool autoRecycle);
  /// Stops one copy of an effect and takes its source back.
  void RecycleOneAudioSource(Loan<AudioSource> source);
  void StopWhere(const std::function<bool(const SoundBaseData&)>& matches);

  Handle<AudioSource> PlayBG(int soundId);
  Handle<AudioSource> BgAudioSource() const { return bgAudioSource_; }

 protected:
  void OnAwake() override;

 private:
  struct SingleSound {
    SoundBaseData record;
    /// Loaded on the first play, and kept.
    Ref<AudioClip> audioClipResources;
    /// In the order they were taken.
    std::vector<Loan<AudioSource>> singleSources;

    /// How many copies may play at once.
    int PoolCount() const { return record.maxPlayCount; }
  };

  /// The sound with its clip loaded; null, after a log line, if there is none to play.
  SingleSound* Prepare(int soundId);
  Handle<AudioSource> TakeSource();
  Routine ReleaseAfter(Loan<AudioSource> source, float seconds);

  /// Goes on with the music if it is that clip; fades over from another that plays, or starts at once.
  Handle<AudioSource> PlaySlowChange(const Ref<AudioClip>& clip);
  /// An empty clip stops the music.
  void SwitchMusic(Ref<AudioClip> clip);
  Routine FadeOverTo(Ref<AudioClip> clip);
  Routine FadeVolume(float target, float seconds);

  std::map<int, SingleSound> allSoundData_;
  std::vector<Handle<AudioSource>> pool_;
  Handle<AudioSource> bgAudioSource_;
  /// The music that plays, or that a fade is leading to.
  Ref<AudioClip> music_;
  RoutineId fade_ = RoutineId::None;
};
