#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/app/game_mgr.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/model/fighting_scene_model.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "support/journey/world.h"

using namespace std::chrono_literals;

namespace {

/// The id on every cell that holds an object, with the number of free cells and of creatures.
std::string DescribeCamp() {
  std::string text = Format("{0} free, {1} creatures:", MapMgr::GroundEmptyList().size(),
                            ObjectsOf(MapMgr::MonsterEntityMapObjectDict()).size());
  for (const Ref<MapGrid>& grid : *MapMgr::curLoad->cacheMapGrids) {
    if (grid->entity) text += Format(" {0}{1}", grid->GetPoint().ToString(), grid->entity->Data()->Id());
  }
  return text;
}

TEST(MapLoading, TheBaseCampShowsEveryCellByItsState) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    player.RunFor(1s);
    player.Shot("base_camp");
    const MapLoadBase& camp = *MapMgr::curLoad;
    EXPECT_TRUE(MapMgr::GetMapGrid(9, 9)->IsLand());
    EXPECT_FALSE(MapMgr::GetMapGrid(camp.Width(), 0));
    ASSERT_FALSE(camp.LockGridList.empty() || camp.DeathGridList.empty() || camp.GroundEmptyList.empty());
    for (const Point point : camp.LockGridList) {
      const Ref<MapGrid> grid = MapMgr::GetMapGrid(point);
      EXPECT_TRUE(grid->sealLock) << point.ToString();
      EXPECT_FALSE(grid->entity && grid->entity->ActiveSelf()) << point.ToString();
    }
    for (const Point point : camp.GroundEmptyList) EXPECT_FALSE(MapMgr::GetEntity(point)) << point.ToString();

    Camera::Main()->SetOrthographicSize(18);
    player.Shot("base_camp_far");
  });
}

TEST(MapLoading, TheCampIsKeptWhileTheDefenceMapIsShownAndRebuiltAfterAReconnection) {
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    const std::string camp = DescribeCamp();
    const Loan<MapObject> land = MapMgr::GetMapGrid(9, 9)->land;

    GameMgr::SetGameState(GameState::FightDefMap);
    MapLoadBase::LoadAnimation()->SetActive(true);
    MapLoadBase::LoadAnimation()->Play("enter");
    player.RunFor(700ms);
    player.Shot("switch_cloud");
    GameMgr::SetGameState(GameState::MainScene);
    EXPECT_EQ(MapMgr::GetMapGrid(9, 9)->land, land);
    EXPECT_EQ(DescribeCamp(), camp);
    player.WaitUntil([] { return !MapLoadBase::LoadAnimation()->ActiveSelf(); });

    world.Server().DropGameSocket();
    Reconnect(player);
    EXPECT_FALSE(land) << "it went back to its pool";
    EXPECT_EQ(DescribeCamp(), camp);
  });
}

TEST(MapLoading, AFightIsBuiltAnewAndLeavesNothingBehind) {
  constexpr int kPuddle = 300301;
  World world{Account::PastTutorial().WithClearedCamp().With(kPuddle, {{9, 9}, {10, 9}, {12, 11}})};
  world.Play([](Player& player) {
    const std::string camp = DescribeCamp();
    GameMgr::SetMapIndex(1001);
    FightingSceneModel::LoadPveData();
    GameMgr::SetGameState(GameState::FightingScene);
    player.WaitUntil([] { return !MapMgr::loadingMap; });
    const Loan<MapObject> keep = MapMgr::fightLoad->GetMapObjectByObjectType(ObjectKind::kBaseCamp);
    ASSERT_TRUE(keep);
    player.Shot("fight_map");

    GameMgr::SetMapIndex(MapIndexOf::kBaseCamp);
    GameMgr::SetGameState(GameState::MainScene);
    player.RunFor(1s);
    player.Shot("ponds");
    EXPECT_FALSE(keep);
    EXPECT_EQ(DescribeCamp(), camp);
    EXPECT_EQ(MapMgr::curLoad->WaterGridList.size(), 3);
  });
}

}  // namespace
