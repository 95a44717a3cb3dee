/*
 * Plays effects, music and weather through SoundMgr's static interface and lets engine time run to
 * see clips end and volumes fade. The manager's context and its configuration callback are static,
 * so the fixture sets both anew before each test. Most tests use five made-up records whose play
 * counts and loop flags the expectations depend on; the last one swaps in the records of the sound
 * table.
 */
#include "sound/sound_mgr.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"
#include "tables/table_data_mgr.h"

namespace {

SoundBaseData Record(SDEnum id, std::string clip, SoundPlayType type, int copies = 1, bool loop = false) {
  SoundBaseData record;
  record.id = static_cast<int>(id);
  record.name = std::move(clip);
  record.type = type;
  record.maxPlayCount = copies;
  record.loop = loop;
  return record;
}

class SoundMgrTest : public EngineTest {
 protected:
  SoundMgrTest() {
    using enum SoundPlayType;
    // Tests replace the callbacks for weather and the switches in here, and these would otherwise
    // carry over into the next test.
    SoundMgr::Context() = {};
    SoundMgr::Event_OnGetSoundConfiguration = [] {
      return std::vector{
          Record(Sounds::kBattleMusic, "music_battle", BGM), Record(Sounds::kCampMusic, "music_camp", BGM),
          Record(Sounds::kRain, "weather_rain", SINGLR, 1, true), Record(Sounds::kMerge, "merge", SINGLR, 2),
          Record(Sounds::kCollect, "collect", SINGLR, 1, true)};
    };
  }

  // A source that is stopped still exists, so silence is told by IsPlaying and given as an empty
  // name.
  static std::string Music() {
    const Handle<AudioSource> source = SoundMgr::BgAudioSource();
    return source->IsPlaying() ? source->Clip()->Name() : "";
  }
};

TEST_F(SoundMgrTest, AnEffectPlaysUpToItsCountAndItsSourcesAreReused) {
  const Loan<AudioSource> first = SoundMgr::PlayGameVioce(Sounds::kMerge);
  // The second loan is dropped at once, yet its play still counts: with a limit of 2, the third
  // call is refused.
  ASSERT_TRUE(first && SoundMgr::PlayGameVioce(Sounds::kMerge));
  EXPECT_FALSE(SoundMgr::PlayGameVioce(Sounds::kMerge));
  // This id has no record in the fixture's configuration.
  EXPECT_FALSE(SoundMgr::PlayGameVioce(Sounds::kStar));

  RunFor(3s);
  EXPECT_FALSE(first);
  EXPECT_TRUE(SoundMgr::PlayGameVioce(Sounds::kMerge));
  // Three plays succeeded but two child nodes exist, so the last one took over a source that had
  // finished.
  EXPECT_EQ(Scene::Find("SoundMgr")->ChildCount(), 2);
}

TEST_F(SoundMgrTest, AnEarlierPlayCannotStopALaterOneOnTheSameSource) {
  const Loan<AudioSource> early = SoundMgr::PlayGameVioce(Sounds::kCollect, true);
  SoundMgr::StopGameVoice(early);
  // The record allows one copy, so this play gets the source that the early loan held. The second
  // stop through that loan must then do nothing.
  const Loan<AudioSource> late = SoundMgr::PlayGameVioce(Sounds::kCollect, false);
  SoundMgr::StopGameVoice(early);
  RunFor(5s);
  ASSERT_TRUE(late);
  EXPECT_TRUE(late->IsPlaying());
}

TEST_F(SoundMgrTest, MusicFadesOverAndAStopEndsTheFade) {
  const Handle<AudioSource> source = SoundMgr::PlayGameBGM(Sounds::kCampMusic);
  SoundMgr::PlayGameBGM(Sounds::kBattleMusic);
  RunFor(250ms);
  EXPECT_EQ(Music(), "music_camp");
  // Halfway through the fade-out the old clip is still on, at about half volume; the new one
  // starts only after it. The tolerance allows for frame steps.
  EXPECT_NEAR(source->Volume(), 0.5f, 0.1f);
  RunFor(1s);
  EXPECT_EQ(Music(), "music_battle");
  EXPECT_EQ(source->Volume(), 1);

  SoundMgr::Clear();
  EXPECT_EQ(Music(), "music_battle");
  SoundMgr::PlayGameBGM(Sounds::kCampMusic);
  SoundMgr::StopGameBG();
  // Waits longer than a whole fade, so that one still pending after the stop would have started
  // the camp's music by now.
  RunFor(2s);
  EXPECT_EQ(Music(), "");
}

TEST_F(SoundMgrTest, AScenePlaysItsMusicAndWeatherAsTheSwitchesAllow) {
  SoundContext& game = SoundMgr::Context();
  game.weather = [] { return WeatherEnum::RainyDay; };
  const auto rains = [] { return static_cast<bool>(Scene::Find("weather_rain")); };

  SoundMgr::OnGameStateEnter(SoundScene::BaseCamp);
  EXPECT_EQ(Music(), "music_camp");
  EXPECT_EQ(SoundMgr::BgAudioSource()->Volume(), 1);
  EXPECT_TRUE(rains());

  SoundMgr::OnGameStateEnter(SoundScene::Visit);
  EXPECT_EQ(Music(), "");
  EXPECT_EQ(SoundMgr::BgAudioSource()->Volume(), 0.3f);

  // The music switch leaves the rain alone; only the sound switch below removes its node.
  game.musicOn = [] { return false; };
  SoundMgr::OnGameStateEnter(SoundScene::Battle);
  EXPECT_EQ(Music(), "");
  EXPECT_TRUE(rains());

  game.soundOn = [] { return false; };
  SoundMgr::OnGameStateEnter(SoundScene::Battle);
  EXPECT_FALSE(rains());
}

TEST_F(SoundMgrTest, EveryRowOfTheSoundTablePlays) {
  TableTextProvider& tables = TableDataMgr::Event_OnLoadOneTableData;
  // The table's text comes from the assets here; an asset that cannot be read counts as empty
  // text.
  const int provider = tables.Add([](const std::string& name) { return Assets::Read(name).value_or(""); });
  SoundMgr::Event_OnGetSoundConfiguration = SoundMgr::RecordsFromTable;
  const std::vector<SoundBaseData> records = SoundMgr::RecordsFromTable();
  tables.Remove(provider);

  // With no records the loop would check nothing and the test would pass.
  ASSERT_FALSE(records.empty());
  for (const SoundBaseData& record : records) {
    const auto id = static_cast<SDEnum>(record.id);
    const bool music = record.type == SoundPlayType::BGM;
    const Handle<AudioSource> source =
        music ? SoundMgr::PlayGameBGM(id) : Handle<AudioSource>(SoundMgr::PlayGameVioce(id));
    EXPECT_TRUE(source && source->IsPlaying() && source->Clip()->Length() > 0) << record.name;
    SoundMgr::StopVioce();
  }
}

}  // namespace
