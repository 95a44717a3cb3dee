// Music, weather ambience and effects, by the ids of the Sound table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/handle.h"
#include "sound/sound_ids.h"
#include "tables/records/config_records.h"
#include "tables/table_enums.h"

class AudioSource;

/// What a game state sounds like. A visit has weather but no music.
enum class SoundScene { Silent, BaseCamp, DefenceMap, Battle, Visit };

/// What the manager asks of the game, each time it needs to know.
struct SoundContext {
  std::function<bool()> musicOn = [] { return true; };
  std::function<bool()> soundOn = [] { return true; };
  std::function<SoundScene()> scene = [] { return SoundScene::Silent; };
  std::function<WeatherEnum()> weather = [] { return WeatherEnum::SunnyDay; };
};

namespace SoundMgr {

/// Gives the sound records, on the first play. `RecordsFromTable` is the game's provider.
extern std::function<std::vector<SoundBaseData>()> Event_OnGetSoundConfiguration;
std::vector<SoundBaseData> RecordsFromTable();

/// The game sets each member once, at start-up.
SoundContext& Context();

/// Plays an effect. Empty if sound is off or all its allowed copies are playing; the loan ends when the source is
/// taken back. With `autoRecycle` that is after one length of the clip, even of one that loops.
Loan<AudioSource> PlayGameVioce(SDEnum sound, bool autoRecycle = true);
/// For a table's sound column, where 0 or less means none.
Loan<AudioSource> PlayGameVioce(int soundId, bool autoRecycle = true);

/// Loops a music at full volume, fading over from another that plays. Empty if music is off.
Handle<AudioSource> PlayGameBGM(SDEnum music);
/// The music and ambience of the current scene, if music is on.
Handle<AudioSource> PlayGameBGM();
Handle<AudioSource> PlayBGMForSence(SoundScene scene);
/// To be called on entering each game state: silences everything, then starts the scene's music from its beginning.
void OnGameStateEnter(SoundScene scene);

/// Loops the sound of that weather in place of any other, and sets the volume of the music to suit it.
void PlayAmbience(WeatherEnum weather);
/// The source of all music, whose volume screens may lower.
Handle<AudioSource> BgAudioSource();

void StopGameVoice(SDEnum sound);
/// Stops that one copy of an effect; an ended loan is ignored.
void StopGameVoice(const Loan<AudioSource>& source);
void StopVioce(SoundPlayType type);
/// Every sound, music included.
void StopVioce();
void StopGameBG();
/// Every sound but music.
void Clear();

std::string StringToEnum(SDEnum sound);

}  // namespace SoundMgr
