/*
 * Turns sound ids, weathers and scenes into calls on the one `SoundPlayer`, which holds the clips
 * and sources. A play goes through `Init`, which fills the player from the provider while it has
 * no sounds, and asks `Context` whether music or effects are on, so a changed switch counts from
 * the next play. Stopping ignores the switches and picks records by id or type.
 */
#include "sound/sound_mgr.h"

#include "base/debug.h"
#include "engine/audio/audio_source.h"
#include "sound/sound_player.h"
#include "tables/rows/player.h"

namespace SoundMgr {
namespace {

struct Ambience {
  WeatherEnum weather;
  SDEnum sound;
  float musicVolume;
};

// For a weather not listed here, `PlayAmbience` stops all three sounds and starts none.
constexpr Ambience kAmbiences[] = {
    {WeatherEnum::Night, Sounds::kNight, 0.1f},
    {WeatherEnum::RainyDay, Sounds::kRain, 0.3f},
    {WeatherEnum::Windy, Sounds::kWind, 0.3f},
};

/// The player, with the sounds registered as soon as the provider has any.
SoundPlayer& Init() {
  SoundPlayer& player = SoundPlayer::Instance();
  // A provider that returned no records leaves this false, so the next play asks it again.
  if (player.HasSounds()) return player;
  if (Event_OnGetSoundConfiguration) {
    for (const SoundBaseData& record : Event_OnGetSoundConfiguration()) player.Register(record);
  } else {
    Debug::LogError("未注册音效数据获取事件 Event_OnGetSoundConfiguration");
  }
  return player;
}

SoundPlayType PlayTypeOf(const SoundTableData& row) {
  // `bgm` is tested first, since the player takes only that type as music. Without it, a
  // `maxCount` of 3 gives `SINGLR`, and a `maxCount` of 1 with no `loop` gives `OVER_LAP`.
  if (row.bgm) return SoundPlayType::BGM;
  return row.loop || row.maxCount > 1 ? SoundPlayType::SINGLR : SoundPlayType::OVER_LAP;
}

}  // namespace

std::function<std::vector<SoundBaseData>()> Event_OnGetSoundConfiguration;

std::vector<SoundBaseData> RecordsFromTable() {
  std::vector<SoundBaseData> records;
  for (const auto& row : TableDataMgr::GetAllSoundTableData()) {
    SoundBaseData& record = records.emplace_back();
    record.id = row->id;
    record.name = row->soundName;
    record.type = PlayTypeOf(*row);
    record.loop = row->loop;
    record.maxPlayCount = row->maxCount;
    record.is3dEffect = row->is3DEffect;
  }
  return records;
}

SoundContext& Context() {
  static SoundContext context;
  return context;
}

Loan<AudioSource> PlayGameVioce(SDEnum sound, bool autoRecycle) {
  // Comes before the switch is read, so the sounds are registered even while effects are off.
  SoundPlayer& player = Init();
  return Context().soundOn() ? player.Play(static_cast<int>(sound), autoRecycle) : nullptr;
}

Loan<AudioSource> PlayGameVioce(int soundId, bool autoRecycle) {
  return soundId > 0 ? PlayGameVioce(static_cast<SDEnum>(soundId), autoRecycle) : nullptr;
}

Handle<AudioSource> PlayGameBGM(SDEnum music) {
  SoundPlayer& player = Init();
  if (!Context().musicOn()) return {};
  BgAudioSource()->SetVolume(1);
  return player.PlayBG(static_cast<int>(music));
}

Handle<AudioSource> PlayGameBGM() { return Context().musicOn() ? PlayBGMForSence(Context().scene()) : nullptr; }

void PlayAmbience(WeatherEnum weather) {
  BgAudioSource()->SetVolume(1);
  for (const Ambience& ambience : kAmbiences) {
    if (ambience.weather != weather) {
      StopGameVoice(ambience.sound);
      continue;
    }
    // With a `maxCount` of 1, a second call for the same weather leaves the playing sound alone,
    // as `Play` then refuses another copy.
    PlayGameVioce(ambience.sound, false);
    BgAudioSource()->SetVolume(ambience.musicVolume);
  }
}

Handle<AudioSource> PlayBGMForSence(SoundScene scene) {
  // Returns before the ambience is touched, so a weather sound that is playing goes on unless the
  // caller has stopped it.
  if (scene == SoundScene::Silent) return {};
  PlayAmbience(Context().weather());
  switch (scene) {
    case SoundScene::BaseCamp:
      return PlayGameBGM(Sounds::kCampMusic);
    case SoundScene::DefenceMap:
      return PlayGameBGM(Sounds::kDefenceMusic);
    case SoundScene::Battle:
      return PlayGameBGM(Sounds::kBattleMusic);
    default:
      return {};
  }
}

void OnGameStateEnter(SoundScene scene) {
  // This also makes the player forget its current clip. Otherwise a scene with the same music
  // would carry on from where it was.
  StopVioce();
  PlayBGMForSence(scene);
}

Handle<AudioSource> BgAudioSource() { return SoundPlayer::Instance().BgAudioSource(); }

void StopGameVoice(SDEnum sound) {
  SoundPlayer::Instance().StopWhere([&](const SoundBaseData& record) { return record.id == static_cast<int>(sound); });
}

void StopGameVoice(const Loan<AudioSource>& source) { SoundPlayer::Instance().RecycleOneAudioSource(source); }

void StopVioce(SoundPlayType type) {
  SoundPlayer::Instance().StopWhere([&](const SoundBaseData& record) { return record.type == type; });
}

void StopVioce() {
  SoundPlayer::Instance().StopWhere([](const SoundBaseData&) { return true; });
}

void StopGameBG() { StopVioce(SoundPlayType::BGM); }

void Clear() {
  SoundPlayer::Instance().StopWhere([](const SoundBaseData& record) { return record.type != SoundPlayType::BGM; });
}

std::string StringToEnum(SDEnum sound) { return Format("S_{0}", sound); }

}  // namespace SoundMgr
