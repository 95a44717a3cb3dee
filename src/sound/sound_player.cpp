/*
 * Plays effects on pooled sources and music on one source of its own. An effect's source is listed
 * in its sound's `singleSources` while lent, and returns to `pool_` through
 * `RecycleOneAudioSource`, whether a timer, a stop or a later play sends it back. Music stays out
 * of the pool: `music_` holds the clip wanted, and `fade_` the routine leading to it. A sound must
 * be registered before it can play.
 */
#include "sound/sound_player.h"

#include "base/debug.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "framework/service_node.h"

namespace {

constexpr std::string_view kSoundFolder = "Sound";

Ref<AudioClip> LoadClip(const std::string& name) {
  if (!Assets::Exists(name, kSoundFolder)) {
    Assets::Read(name, kSoundFolder);  // which reports what is missing
    return nullptr;
  }
  return MakeRef<AudioClip>(name, [name] { return Assets::Read(name, kSoundFolder); });
}

}  // namespace

SoundPlayer& SoundPlayer::Instance() { return ServiceNode<SoundPlayer>("SoundMgr"); }

void SoundPlayer::OnAwake() {
  bgAudioSource_ = GetNode().AddComponent<AudioSource>();
  bgAudioSource_->SetLoop(true);
}

void SoundPlayer::Register(const SoundBaseData& record) {
  // `emplace` keeps the first record of an id; a later duplicate changes nothing.
  allSoundData_.emplace(record.id, SingleSound{record, {}, {}});
}

SoundPlayer::SingleSound* SoundPlayer::Prepare(int soundId) {
  const auto found = allSoundData_.find(soundId);
  SingleSound* sound = found == allSoundData_.end() ? nullptr : &found->second;
  // A clip that could not be loaded stays null, so the next play tries again.
  if (sound && !sound->audioClipResources) sound->audioClipResources = LoadClip(sound->record.name);
  if (sound && sound->audioClipResources) return sound;
  Debug::Log(Format("{0}：音效未播放成功", soundId));
  return nullptr;
}

Loan<AudioSource> SoundPlayer::Play(int soundId, bool autoRecycle) {
  SingleSound* sound = Prepare(soundId);
  if (!sound) return {};
  // Every play gets a loan of its own, so neither the timer nor the holder of an earlier one can cut it short.
  for (const Loan<AudioSource>& held : std::vector(sound->singleSources)) {
    if (held && !held->IsPlaying()) RecycleOneAudioSource(held);
  }
  std::erase(sound->singleSources, nullptr);
  // With a `maxPlayCount` of 2, a third play is refused while two copies sound; a count of 0
  // refuses every play.
  if (std::ssize(sound->singleSources) >= sound->PoolCount()) return {};

  const Loan<AudioSource> source = sound->singleSources.emplace_back(TakeSource());
  source->GetNode().SetName(sound->audioClipResources->Name());
  source->SetClip(sound->audioClipResources);
  // Recycling does not reset loop, mute or volume, so a pooled source needs them set again here.
  source->SetLoop(sound->record.loop);
  source->SetMute(false);
  source->SetVolume(1);
  source->Play();
  if (autoRecycle) StartRoutine(ReleaseAfter(source, sound->audioClipResources->Length()));
  return source;
}

Handle<AudioSource> SoundPlayer::TakeSource() {
  if (pool_.empty()) return Node::Create("AudioSource", GetNode())->AddComponent<AudioSource>();
  const Handle<AudioSource> source = pool_.back();
  pool_.pop_back();
  source->SetActive(true);
  return source;
}

Routine SoundPlayer::ReleaseAfter(Loan<AudioSource> source, float seconds) {
  co_await Wait::RealSeconds(seconds);
  // If the source was taken back during the wait, this loan has ended and the call does nothing,
  // even when the source already plays for another holder.
  RecycleOneAudioSource(source);
}

void SoundPlayer::RecycleOneAudioSource(Loan<AudioSource> source) {
  if (!source || source == bgAudioSource_) return;
  source->Stop();
  source->SetClip({});
  if (source->IsPlaying()) Debug::LogError("IsPlayig");
  source->SetActive(false);
  source->GetNode().SetName("InPool");
  pool_.push_back(source);
  // Comes last, because it also ends the loan used here. A second return of the same loan then
  // stops at the first check, which keeps the source from entering the pool twice.
  source->EndLoans();
}

void SoundPlayer::StopWhere(const std::function<bool(const SoundBaseData&)>& matches) {
  for (auto& [id, sound] : allSoundData_) {
    if (!matches(sound.record)) continue;
    for (const Loan<AudioSource>& source : std::exchange(sound.singleSources, {})) RecycleOneAudioSource(source);
    if (sound.record.type != SoundPlayType::BGM) continue;
    // Comes before the music is cleared, as a fade left running would switch its own clip in
    // afterwards.
    Routines::Stop(fade_);
    music_ = {};
    SwitchMusic({});
  }
}

Handle<AudioSource> SoundPlayer::PlayBG(int soundId) {
  const SingleSound* sound = Prepare(soundId);
  if (!sound) return {};
  if (sound->record.type != SoundPlayType::BGM) {
    Debug::Log(Format("{0}：该音效不是背景音效", soundId));
    return {};
  }
  return PlaySlowChange(sound->audioClipResources);
}

Handle<AudioSource> SoundPlayer::PlaySlowChange(const Ref<AudioClip>& clip) {
  bgAudioSource_->SetMute(false);
  // `music_` changes as soon as a fade begins, so asking again for the clip it leads to lets that
  // fade run on.
  if (music_ == clip) return bgAudioSource_;

  music_ = clip;
  Routines::Stop(fade_);
  if (bgAudioSource_->IsPlaying()) {
    fade_ = StartRoutine(FadeOverTo(music_));
  } else {
    SwitchMusic(music_);
  }
  return bgAudioSource_;
}

void SoundPlayer::SwitchMusic(Ref<AudioClip> clip) {
  bgAudioSource_->Stop();
  if (bgAudioSource_->Clip()) bgAudioSource_->Clip()->UnloadAudioData();
  bgAudioSource_->SetClip(std::move(clip));
  bgAudioSource_->Play();
}

Routine SoundPlayer::FadeOverTo(Ref<AudioClip> clip) {
  co_await FadeVolume(0, BGM_FADE_OUT_TIME);
  // The switch happens between the two fades, at the quiet end of both; the whole change takes
  // about one second.
  SwitchMusic(clip);
  co_await FadeVolume(1, BGM_FADE_IN_TIME);
}

Routine SoundPlayer::FadeVolume(float target, float seconds) {
  const float start = bgAudioSource_->Volume();
  for (float elapsed = 0; elapsed < seconds;) {
    co_await Wait::NextFrame();
    elapsed += Time::UnscaledDelta();
    // Halfway through a fade of 0.5 seconds from 1 to 0, `elapsed` is 0.25 and the volume 0.5.
    bgAudioSource_->SetVolume(Lerp(start, target, elapsed / seconds));
  }
}
