// The base camp's weather and its water.

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <utility>

#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_registries.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/view/map_object.h"
#include "game/weather/water_ripple_mgr.h"
#include "game/weather/weather_model.h"
#include "net/net_mgr.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"

namespace {

using WeatherModel::Weather;
using Seconds = Player::Seconds;

TEST(Weather, ComesAsAnnouncedOutlastsARestartAndEndsOnTime) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    const auto announced = static_cast<WeatherEnum>(WeatherModel::CampWeatherData().nexttype());
    EXPECT_FALSE(WeatherModel::ShowTip());
    player.Skip(Seconds(WeatherModel::NoticeTime() - 10));
    EXPECT_TRUE(WeatherModel::ShowTip());
    EXPECT_EQ(Weather(), WeatherEnum::SunnyDay);
    player.RunFor(12s);
    EXPECT_EQ(Weather(), announced);
  });
  world.Play([&](Player& player) {
    ASSERT_NE(Weather(), WeatherEnum::SunnyDay);
    player.Skip(Seconds(WeatherModel::TipTime() + 5));
    EXPECT_EQ(Weather(), WeatherEnum::SunnyDay);
    EXPECT_EQ(world.Me().Saved().game().camp().weather().curtype(), data::WeatherTypeSunny);
    EXPECT_GT(WeatherModel::NoticeTime(), 0);
  });
}

TEST(Weather, ARainThatEndsWhileTheCampIsNotShownIsFoundOverOnTheReturn) {
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    player.Skip(Seconds(WeatherModel::NoticeTime() + 2));
    ASSERT_NE(Weather(), WeatherEnum::SunnyDay);
    const auto left = Seconds(WeatherModel::TipTime() + 5);
    GameMgr::InFightDefScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    player.Skip(left);
    GameMgr::InMainScene();
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    player.RunFor(2s);
    EXPECT_EQ(Weather(), WeatherEnum::SunnyDay);
    EXPECT_EQ(world.Me().Saved().game().camp().weather().curtype(), data::WeatherTypeSunny);
    EXPECT_GT(WeatherModel::NoticeTime(), 0);
  });
}

// The drops' timer may come due in the frame in which the camp is left, and then fires although the leaving closed it.
TEST(Weather, ADropThatComesDueAsTheCampIsLeftFallsNowhere) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    const auto shown = [](GameState state) {
      return [state] { return GameMgr::GetGameState() == state && !MapMgr::loadingMap; };
    };
    // As the clouds' timer goes into a test fight; it is older than the drops' of the wind, so it fires first.
    TimerMgr::StartOneTimerWithSecond(
        60,
        [] {
          GameMgr::SetMapIndex(MapIndexOf::kOwnCampBattle);
          FightingSceneModel::LoadSelfData();
          GameMgr::SetGameState(GameState::FightingScene);
        },
        true);
    WeatherModel::PrayingDerviceRain(WeatherEnum::Windy, 300, {}, false);
    player.WaitUntil([] { return Weather() == WeatherEnum::Windy; });
    player.RunFor(60s, 60s);  // one frame, longer than the wind's wait for a drop
    player.WaitUntil(shown(GameState::FightingScene));
    EXPECT_TRUE(ObjectsOf(MapMgr::DoNotSaveEntityMapObjectDict()).empty());
    GameMgr::InMainScene();
    player.WaitUntil(shown(GameState::MainScene));
  });
}

TEST(Weather, APrayerReplacesTheWeatherAndAddsItsTime) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    for (const auto& [weather, name] :
         {std::pair{WeatherEnum::RainyDay, "rain"}, {WeatherEnum::Windy, "wind"}, {WeatherEnum::Night, "night"}}) {
      WeatherModel::PrayingDerviceRain(weather, 100, {}, false);
      player.RunFor(6s);
      EXPECT_EQ(Weather(), weather);
      player.Shot(name);
    }
    EXPECT_NEAR(WeatherModel::TipTime(), 300 - 18, 3);
  });
}

TEST(Weather, ACharmIsUsedUpAndWhatItsRainLeavesOnCellsIsKept) {
  constexpr int kRainCharm = 600109, kPuddle = 300301;
  World world{Account::PastTutorial().WithClearedCamp().With(kRainCharm, {{9, 9}})};
  world.Play([](Player& player) {
    TapCell(player, {9, 9});
    player.Tap("sureButton");
    player.WaitUntil([] { return Weather() == WeatherEnum::RainyDay; });
    for (int round = 0; round < 40 && CountOnCuredLand(kPuddle) == 0; ++round) {
      WeatherModel::PrayingDerviceRain(WeatherEnum::RainyDay, 45, {}, false);
      player.Skip(45s);
    }
    player.RunFor(1s);
  });
  world.Play([](Player&) {
    EXPECT_EQ(CountOnCuredLand(kRainCharm), 0);
    EXPECT_GT(CountOnCuredLand(kPuddle), 0);
  });
}

void PrayWithCharmAt(Player& player, Point cell, WeatherEnum weather) {
  TapCell(player, cell);
  player.Tap("sureButton");
  player.WaitUntil([weather] { return Weather() == weather; });
}

/// Taps what the weather has let fall from the sky, wherever a finger reaches it.
void CatchWhatFell(Player& player) {
  for (const Loan<MapObject>& fallen : ObjectsOf(MapMgr::DoNotSaveEntityMapObjectDict())) {
    if (fallen && CanGrip(*fallen) && !player.Find("reconnectButton")) TapObject(player, fallen);
  }
}

/// The reports in the outbox of what the weather brought, caught or laid on the ground, by the command that each file
/// holds after its flow.
int HeldCatches() {
  int held = 0;
  for (const Files::Path& file : Files::ListTree(Folders::Data() / "Cache", "*.dat")) {
    const std::string bytes = Files::Read(file);
    int32_t command = 0;
    if (bytes.size() >= 2 * sizeof command) std::memcpy(&command, bytes.data() + sizeof command, sizeof command);
    held += command == cmd::TapFlyObject || command == cmd::WeatherAddObject ? 1 : 0;
  }
  return held;
}

// The connection dies without a word while the weather changes, and the player catches what the new weather lets fall
// until the game finds out and he reconnects: the change reaches the server before those catches, and counts from when
// it was made, so that nothing is refused, then or later in that weather.
TEST(Weather, AChangeMadeWhileTheConnectionIsDeadIsTakenWithAllThatItBrings) {
  constexpr int kRainCharm = 600109, kWindCharm = 600111, kPuddle = 300301;
  struct Case {
    const char* name;
    std::function<void(Player&)> beforeTheCut;
    std::function<void(Player&)> change;
    int charmsUsed;
  };
  const auto nothing = [](Player&) {};
  const Case cases[] = {
      {"a rain prayed for in the sunshine", nothing,
       [](Player& player) { PrayWithCharmAt(player, {9, 9}, WeatherEnum::RainyDay); }, 1},
      {"the announced rain",
       [](Player& player) {
         ASSERT_EQ(WeatherModel::CampWeatherData().nexttype(), data::WeatherTypeRainy);
         player.Skip(Seconds(WeatherModel::NoticeTime() - 5));
       },
       [](Player& player) { player.WaitUntil([] { return Weather() == WeatherEnum::RainyDay; }, 30s); }, 0},
      {"a rain prayed for in a wind",
       [](Player& player) {
         PrayWithCharmAt(player, {12, 9}, WeatherEnum::Windy);
         player.RunFor(20s);
       },
       [](Player& player) { PrayWithCharmAt(player, {9, 9}, WeatherEnum::RainyDay); }, 2},
      // The rain that stood has ended, as the server counts it, long before the report of its prayer comes.
      {"a rain prayed for in a rain that ends meanwhile",
       [](Player& player) {
         PrayWithCharmAt(player, {10, 9}, WeatherEnum::RainyDay);
         while (WeatherModel::TipTime() > 20) {
           player.RunFor(1s);
           CatchWhatFell(player);
         }
       },
       [](Player& player) { PrayWithCharmAt(player, {9, 9}, WeatherEnum::RainyDay); }, 2},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    World world{Account::PastTutorial()
                    .WithClearedCamp()
                    .With(kRainCharm, {{9, 9}, {10, 9}})
                    .With(kWindCharm, {{12, 9}})
                    .Edited([](SavedGame& game) {
                      game.mutable_game()->mutable_camp()->mutable_weather()->set_nexttype(data::WeatherTypeRainy);
                    })};
    TestServer& server = world.Server();
    // Each object once, whatever cells it covers.
    const auto onTheServer = [&](int id) {
      std::set<int64_t> objects;
      const SavedGame saved = world.Me().Saved();
      for (const auto& [key, cell] : saved.game().camp().griddata().grid()) {
        if (std::cmp_equal(cell.entity().id(), id)) objects.insert(cell.entity().onlyid());
      }
      return std::ssize(objects);
    };
    const auto charms = [&] { return onTheServer(kRainCharm) + onTheServer(kWindCharm); };
    const auto charmsAtFirst = charms();
    world.Play([&](Player& player) {
      const auto puddlesAtFirst = CountOnCuredLand(kPuddle) - onTheServer(kPuddle);
      one.beforeTheCut(player);
      server.Ignore(TestServer::kEveryCommand, TestServer::kAlways);
      one.change(player);
      while (!player.CanTap("reconnectButton")) {
        player.RunFor(1s);
        CatchWhatFell(player);
      }
      ASSERT_GT(HeldCatches(), 0);
      server.Release();
      Reconnect(player);
      EXPECT_EQ(Weather(), WeatherEnum::RainyDay);
      EXPECT_EQ(world.Me().Saved().game().camp().weather().curtype(), data::WeatherTypeRainy);
      EXPECT_EQ(charms(), charmsAtFirst - one.charmsUsed);
      // The rest of the rain, as it falls.
      while (Weather() == WeatherEnum::RainyDay) {
        player.RunFor(1s);
        CatchWhatFell(player);
      }
      player.RunFor(1s);
      EXPECT_TRUE(Files::ListTree(Folders::Data() / "Cache", "*.dat").empty());
      EXPECT_EQ(world.Me().Saved().game().camp().weather().curtype(), data::WeatherTypeSunny);
      // Those on locked land as well.
      EXPECT_EQ(CountOnCuredLand(kPuddle) - onTheServer(kPuddle), puddlesAtFirst);
    });
  }
}

// The answer to a change comes after those of the changes that followed it, and names a next weather whose mark of
// online time has passed meanwhile: that weather is announced after a short wait, as at a login, rather than never.
TEST(Weather, AnAnswerThatComesAfterTheMarkOfTheNextWeatherStillAnnouncesIt) {
  World world{Account::PastTutorial()};
  TestServer& server = world.Server();
  world.Play([&](Player& player) {
    server.Withhold(TestServer::kOutboxMessages);
    WeatherModel::PrayingDerviceRain(WeatherEnum::Windy, 30, {}, false);
    const auto standing = [&] { return world.Me().Saved().game().camp().weather(); };
    player.WaitUntil([&] { return standing().curtype() == data::WeatherTypeWindy; });
    const auto mark = static_cast<int>(standing().afteronlinetime());
    player.Skip(Seconds(mark - PlayerModel::GameData().CumulativeOnlineTimeForSecond() + 60));
    server.Release();
    player.WaitUntil([] { return Files::ListTree(Folders::Data() / "Cache", "*.dat").empty(); });
    EXPECT_NE(TimerMgr::GetTimerStatus(WeatherModel::NoticeTimer()), TimerStatus::Closed);
  });
}

/// Under the pool's holder of the same name.
constexpr char kPlayingRipple[] = "ShowWaterRippleAnimation/ShowWaterRippleAnimation";

size_t Seams() {
  return WaterRippleMgr::SmallWaterRipplePosList().size() + WaterRippleMgr::LargeWaterRipplePosList().size();
}

TEST(Weather, RipplesFollowTheSeamsOfWater) {
  constexpr int kPuddle = 300301, kSpring = 300302;
  World world{Account::PastTutorial().WithClearedCamp().With(kPuddle, {{9, 9}, {10, 9}}).With(kSpring, {{9, 10}})};
  world.Play([](Player& player) {
    EXPECT_EQ(Seams(), 2u);
    DragCell(player, {10, 9}, {12, 11});
    EXPECT_EQ(Seams(), 1u);
    DragCell(player, {12, 11}, {10, 10});
    EXPECT_EQ(Seams(), 2u);
    player.WaitUntil([&] { return player.Find(kPlayingRipple) != nullptr; }, 12s);
    player.RunFor(800ms);
    player.Shot("ripple");
  });
}

TEST(Weather, TwoLagoonsSideBySideRippleAtTheMiddleOfTheirEdge) {
  constexpr int kPuddle = 300301, kLagoon = 300306;
  World world{Account::PastTutorial().WithClearedCamp().With(kLagoon, {{9, 9}, {11, 9}}).With(kPuddle, {{13, 9}})};
  world.Play([](Player& player) {
    // A one-cell pond beside a 2x2 lagoon makes no seam, nor do two cells of one lagoon.
    EXPECT_TRUE(WaterRippleMgr::SmallWaterRipplePosList().empty());
    ASSERT_EQ(WaterRippleMgr::LargeWaterRipplePosList().size(), 1u);
    Vec2 seam{0}, edge{0};
    for (const Point cell : WaterRippleMgr::LargeWaterRipplePosList().front()->Cells()) {
      seam += MapMgr::GetPointCenterPosition(cell) / 4.f;
    }
    for (const Point cell : {Point{9, 9}, Point{12, 10}}) edge += MapMgr::GetPointCenterPosition(cell) / 2.f;
    EXPECT_NEAR(glm::distance(seam, edge), 0, 0.01);

    player.WaitUntil([&] { return player.Find(kPlayingRipple) != nullptr; }, 12s);
    player.RunFor(800ms);
    player.Shot("ripple_large");
    DragCell(player, {11, 9}, {15, 12});
    EXPECT_EQ(Seams(), 0u);
    EXPECT_EQ(player.Find(kPlayingRipple), nullptr);
  });
}

}  // namespace
