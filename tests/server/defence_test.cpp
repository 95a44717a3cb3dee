#include "support/server/test_server.h"

using namespace std::chrono_literals;

namespace {

constexpr int kTowerSite = 410100;
constexpr int kMineBase = 470100;

data::Coordinate CellOf(const TestUser& user, uint32_t baseId, bool repaired) {
  const SavedGame game = user.Saved();
  for (const auto& [key, cell] : game.defensive().gridmap()) {
    if (cell.griddata().baseid() == baseId && cell.griddata().repaired() == repaired) return cell.coordinate();
  }
  throw std::runtime_error("no such building");
}

TEST(DefenceServer, ATowerRisesOneLevelAtATimeUpToTheCodex) {
  constexpr int kGrantsLevel1 = 200202;
  constexpr int kGrantsLevel3 = 200204;
  TestServer server;
  const TestUser ann = server.AddUser(Account::PastTutorial().WithDiscovered({kGrantsLevel1}));
  const auto level = [&] { return ann.Saved().defensive().buildingmapping().at(kTowerSite).currentlevel(); };
  network::RepairRuinsEvent repair;
  *repair.mutable_coordinate() = CellOf(ann, kTowerSite, false);
  repair.add_material()->set_variable(data::VariableMoney);
  ann.Ask<network::RepairRuinsResponse>(cmd::RepairRuins, repair);
  EXPECT_EQ(ann.Try(cmd::RepairRuins, repair), network::StatusStatusError);
  EXPECT_EQ(level(), 1);

  ann.Control("discover", Json::Object{{"ids", Json::Array{kGrantsLevel3}}});
  network::UpgradeBuildingEvent upgrade;
  upgrade.set_baseid(kTowerSite);
  for (const int expected : {2, 3, 3}) {
    ann.Ask(cmd::UpgradeBuilding, upgrade);
    EXPECT_EQ(level(), expected);
  }
}

TEST(DefenceServer, AMinePaysOnceForEachCharge) {
  TestServer server;
  const TestUser ann = server.AddUser();
  network::CollectMaterialsEvent collect;
  *collect.add_list()->mutable_coordinate() = CellOf(ann, kMineBase, true);
  EXPECT_EQ(ann.Try(cmd::CollectMaterials, collect), network::StatusTimeError);
  server.Advance(24h);
  EXPECT_GT(ann.Ask<network::CollectMaterialsResponse>(cmd::CollectMaterials, collect).list(0).count(), 0);
  EXPECT_EQ(ann.Try(cmd::CollectMaterials, collect), network::StatusTimeError);
}

TEST(DefenceServer, ABuildingMovesOnlyToOpenFreeLand) {
  TestServer server;
  const TestUser ann = server.AddUser();
  const auto moveTo = [&](int x, int y) {
    network::MoveDefensiveItemEvent move;
    data::CoordinateData& from = *move.add_movecoordinates();
    from.set_id(kMineBase + 1);
    *from.mutable_coordinate() = CellOf(ann, kMineBase, true);
    data::Coordinate& to = *move.add_movecoordinates()->mutable_coordinate();
    to.set_x(x);
    to.set_y(y);
    return ann.Try(cmd::MoveDefensiveItem, move);
  };
  EXPECT_EQ(moveTo(24, 26), network::StatusDestObjError) << "the keep";
  EXPECT_EQ(moveTo(20, 15), network::StatusDestObjError) << "a sealed area";
  EXPECT_EQ(moveTo(30, 24), network::StatusSuccess);
  EXPECT_EQ(CellOf(ann, kMineBase, true).x(), 30);
}

}  // namespace
