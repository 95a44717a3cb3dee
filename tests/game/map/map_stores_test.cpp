/*
 * Checks what the map stores keep in the local database and how it is joined with the server's
 * data and the map templates on the next load. A camp test fills the server's message, calls
 * Restart to replace the stores and load them anew, and changes records in between. Cells are
 * written by the map store itself, while rows of floating objects wait in a queue until
 * WriteQueued sends them, so a move that is only queued does not survive a restart.
 */
#include "game/map/store/map_stores.h"

#include "engine/layout/templates.h"
#include "game/map/loading/map_grid.h"
#include "game/map/map_data_test.h"
#include "game/map/model/visit_others_model.h"
#include "game/map/view/map_object.h"
#include "storage/kd_sqlite_mgr.h"
#include "tables/seeds/map_seeds.h"

using namespace std::chrono_literals;
using namespace MapDataAnalyzeBase;

namespace {

constexpr Point kHere{9, 9};
constexpr Point kThere{12, 11};
constexpr int kCreature = 520302;
constexpr int kBall = 600601;

data::DefensiveData NewDefenceMap() {
  data::DefensiveData defence;
  defence.ParseFromString(MapSeeds::MakeDefenceSeed(LoadResourcesGridMapData(FightDefMapResourcesFileName).root,
                                                    MapSeeds::Buildings::ByKind));
  return defence;
}

class MapStoresTest : public MapDataTest {
 protected:
  MapStoresTest() {
    KDSqliteMgr::SqlInit(7);
    // The stores member is initialised before this body runs, so the template's cells are there to
    // make the server's camp from, though nothing has been loaded yet.
    game.mutable_camp()->ParseFromString(MapSeeds::MakeCampSeed(stores.map.CacheData()));
  }
  ~MapStoresTest() override { KDSqliteMgr::CloseAllDB(); }

  data::GridInfo& OnServer(Point point) {
    // The server's key packs both coordinates, so (12, 11) becomes 12011. Asking for a cell that
    // has no entry creates it.
    data::GridInfo& info = (*game.mutable_camp()->mutable_griddata()->mutable_grid())[point.x * 1000 + point.y];
    info.mutable_coordinate()->set_x(point.x);
    info.mutable_coordinate()->set_y(point.y);
    return info;
  }
  void PutOnServer(Point point, int id, int onlyId) {
    OnServer(point).mutable_entity()->set_id(id);
    OnServer(point).mutable_entity()->set_onlyid(onlyId);
  }
  void AddCreature(int id, int onlyId, int ap = 0) {
    auto& creature = (*(*game.mutable_monster()->mutable_list())[id].mutable_list())[onlyId];
    creature.set_onlyid(onlyId);
    creature.set_ap(ap);
  }
  // The number is both the ball's id on the server and the count of sprouts inside, so its
  // contents tell which ball it is. The server's and the client's balls are kept in separate maps
  // and may share a number.
  void AddBall(bool isServer, int number) {
    data::FloatingData& balls = *game.mutable_camp()->mutable_floating();
    data::FloatingInfo& ball = (*(isServer ? balls.mutable_fromserver() : balls.mutable_fromclient()))[number];
    ball.set_floatingonlyid(number);
    ball.set_isserver(isServer);
    ball.set_rarity(1);
    (*ball.mutable_list())[kSprout] = number;
  }

  // Stands for a new start of the game: what was only in memory is gone, while the database and
  // the server's message remain.
  void Restart() {
    stores = MapStores::OfBaseCamp();
    stores.LoadBaseCamp(game);
  }
  // The reference points into the present stores, so ask again after a restart.
  MapGridData& Cell(Point point) { return *stores.map.GridMapDatasCache()[point]; }
  // The object must already be in the store, since its record is used unchecked. The record in
  // memory moves at once; the row is only queued.
  void QueueMove(HelperBase& store, int id, int onlyId, Vec2 place) {
    const auto data = store.Find(id, onlyId);
    data->mapObjectPos = Vec3(place, 0);
    store.UpdateBatchDict(false, store.GetReplaceItem(id, onlyId, *data));
  }
  void WriteQueued() {
    MapTableWriter::Post(stores.TakeQueuedRows());
    // Posting does not promise that the rows are in the table yet, so wait before a test reads
    // them.
    MapTableWriter::Wait();
  }

  MapStores stores = MapStores::OfBaseCamp();
  data::GameData game;
};

TEST_F(MapStoresTest, EveryTemplateLoadsAndTheDefenceSeedGivesItsTemplateBack) {
  std::vector<std::string> names{BaseCampResourcesFileName, "guide_map"};
  for (const auto& level : TableDataMgr::GetAllLevelTableData()) names.push_back(level->fileName);
  for (const auto& level : TableDataMgr::GetAllFightLevelTableData()) names.push_back(std::to_string(level->id));
  for (const std::string& name : names) EXPECT_FALSE(LoadResourcesGridMapData(name).cells.empty()) << name;

  const MapGridDatas plain = LoadResourcesGridMapData(FightDefMapResourcesFileName).cells;
  // Loaded a second time because the server's data is written into these cells, and the plain ones
  // must stay untouched for the comparison.
  const MapGridDatas laid = LoadResourcesGridMapData(FightDefMapResourcesFileName).cells;
  AnalyzeServerGridMapDatas_FightDef(laid, NewDefenceMap());
  for (const auto& cell : plain) {
    ASSERT_TRUE(Holds(*laid[cell->point], cell->entity->Id(), cell->entity->onlyID)) << cell->point.ToString();
    ASSERT_EQ(laid[cell->point]->State(), cell->State());
  }
}

TEST_F(MapStoresTest, OnlineTimeResumesAfterARestartWhileOtherTimeHasRunOn) {
  PutOnServer(kHere, kSpawner, 50);
  PutOnServer(kThere, kClockTappable, 50);
  Restart();
  Cell(kHere).entity->SetDerivativeRemainTime(120);
  stores.map.UpdateGridMapAllValues();

  // The time passes after the save and before the next load. The spawner's row still says 120,
  // while the tappable, whose 3600 s on the clock began at the first load, has 3600 - 1000 = 2600
  // left.
  Skip(1000s);
  Restart();
  EXPECT_EQ(Cell(kHere).entity->DerivativeRemainTime(), 120);
  EXPECT_NEAR(Cell(kThere).entity->ClickOutputCooldownRemainTime(), 2600, 1);

  PutOnServer(kHere, kSpawner, 51);  // another of the same kind owes nothing to the row
  // The stored row still names the tappable, but the server now has a locked cell with nothing on
  // it, and the server wins.
  OnServer(kThere).clear_entity();
  OnServer(kThere).set_lockid(3);
  Restart();
  EXPECT_GE(Cell(kHere).entity->DerivativeRemainTime(), 240);
  EXPECT_EQ(Cell(kThere).entity->Id(), 0);
  EXPECT_EQ(Cell(kThere).State(), MapGridState::Locked);
}

TEST_F(MapStoresTest, TheServerSaysWhatFloatsAndTheLastQueuedRowSaysWhere) {
  AddCreature(kCreature, 1);
  AddCreature(kCreature, 2);
  AddBall(true, 4);
  Restart();
  QueueMove(stores.monster, kCreature, 1, {1, 1});
  QueueMove(stores.trophyBall, kBall, 1, {-3.5, 8});
  WriteQueued();
  // The delete and the new row are queued for the same creature before one write. The later one
  // must stand, or its place would be lost.
  stores.monster.UpdateBatchDict(true, stores.monster.GetDeleteItem(kCreature, 1));
  QueueMove(stores.monster, kCreature, 1, {2.25, 7});
  WriteQueued();

  // The server now knows only creature 1, and with another strength. Creature 2 must vanish
  // although its data was loaded before, and the strength must come from the server while the
  // place comes from the row.
  game.clear_monster();
  AddCreature(kCreature, 1, 9);
  AddBall(false, 4);
  Restart();
  EXPECT_EQ(stores.monster.Find(kCreature, 1)->mapObjectPos, Vec3(2.25, 7, 0));
  EXPECT_EQ(stores.monster.Find(kCreature, 1)->currentAp, 9);
  EXPECT_FALSE(stores.monster.Find(kCreature, 2));
  // The client's balls are numbered first, so the known one has a new unique id.
  EXPECT_EQ(stores.trophyBall.Find(kBall, 1)->mapObjectPos, Vec3(11, 11, 0));
  EXPECT_EQ(stores.trophyBall.Find(kBall, 2)->mapObjectPos, Vec3(-3.5, 8, 0));
  EXPECT_THAT(stores.trophyBall.Find(kBall, 2)->storeDataList, testing::ElementsAre(Article{kSprout, 4}));
  // This is the greatest number the server's message gives for the client's balls, not the unique
  // id 1 that the store has given this one.
  EXPECT_EQ(stores.trophyBall.ClientTrophyBallMaxOnlyId(), 4);
}

TEST_F(MapStoresTest, AChapterResumesAsItWasLeftUntilItsTablesAreDropped) {
  // Builds the stores afresh, so what a test finds after a second call has come from the template
  // or the tables and not from memory.
  const auto enter = [&] {
    stores = MapStores::OfChapter(1, "Chapter_1");
    stores.LoadChapter();
  };
  enter();
  // The point is kept rather than the cell, because each entry replaces the cells.
  const Point emptied = (*std::ranges::find_if(stores.map.GridMapDatasCache(), [](const auto& cell) {
                          return cell->entity->Id() > 0;
                        }))->point;
  Cell(emptied).entity = MapMgr::GetNullGameData();
  Cell({1, 1}).entity = MapMgr::CreateEntityGameData(302101);
  Cell({1, 1}).entity->ProduceTimeInit(TableDataMgr::GetSingleDevourTableData(2));
  stores.map.UpdateGridMapAllValues();
  // Added to the store first, because QueueMove has to find the record.
  stores.monster.AddData(kCreature, 3, CreateFreeObject(kCreature, 3, {}));
  QueueMove(stores.monster, kCreature, 3, {4, 5});
  WriteQueued();

  enter();
  EXPECT_EQ(Cell(emptied).entity->Id(), 0);
  EXPECT_EQ(Cell({1, 1}).entity->produceTableData->id, 2);
  EXPECT_EQ(stores.monster.Find(kCreature, 3)->mapObjectPos, Vec3(4, 5, 0));

  stores.DropTables();
  // With its tables gone the chapter starts from the template again: the emptied cell is full and
  // the added creature is unknown.
  enter();
  EXPECT_GT(Cell(emptied).entity->Id(), 0);
  EXPECT_FALSE(stores.monster.Find(kCreature, 3));
}

TEST_F(MapStoresTest, AChapterKeepsHowFarAnEaterHasGotAndOpensACopyWrittenWithoutThat) {
  constexpr int kThirstyTree = 800401;
  const auto enter = [&] {
    stores = MapStores::OfChapter(6, "Chapter_6");
    stores.LoadChapter();
  };
  const auto cellOf = [&](auto isIt) { return *std::ranges::find_if(stores.map.GridMapDatasCache(), isIt); };
  // Searches on each call, since a tree found before an entry belongs to stores that have been
  // replaced.
  const auto tree = [&] { return cellOf([](const auto& cell) { return cell->entity->Id() == kThirstyTree; })->entity; };
  enter();
  tree()->feedProgress = 2;
  stores.map.UpdateGridMapAllValues();
  enter();
  EXPECT_EQ(tree()->feedProgress, 2);

  // The copy as it was written before it kept the progress: the same rows, without that column.
  const Point emptied =
      cellOf([](const auto& cell) { return cell->entity->Id() > 0 && cell->entity->Id() != kThirstyTree; })->point;
  // A mark to tell the copy from the template by: if the rows were thrown away on loading, this
  // cell would be full again.
  Cell(emptied).entity = MapMgr::GetNullGameData();
  stores.map.UpdateGridMapAllValues();
  const std::string name = stores.map.Table().Name();
  const std::vector<KDSqlit::DataRow> rows = stores.map.Table().Read();
  KDSqlit::Texts names, types;
  for (const KDSqlit::DataColumn& column : *rows.front().columns) {
    if (column.name == "feedProgress") break;
    names.push_back(column.name);
    types.push_back(column.type);
  }
  std::vector<KDSqlit::Texts> older;
  for (const KDSqlit::DataRow& row : rows) {
    // Cuts each row to the columns named above, which only works because the dropped one stands at
    // the end.
    older.push_back(KDSqlit::ToTexts({row.values.begin(), row.values.begin() + std::ssize(names)}));
  }
  // If a column ever followed the progress, the break above would have dropped it too, and the
  // copy would no longer be what it claims.
  ASSERT_EQ(names.size() + 1, rows.front().columns->size()) << "the progress is the last column";
  // All rows are already in memory, so the table can go and be made again under the same name with
  // fewer columns.
  KDSqliteMgr::DropTable(name);
  KDSqliteMgr::CreateTable(name, names, types, "");
  KDSqliteMgr::BatchInsterValues(name, names, older);

  enter();
  EXPECT_EQ(Cell(emptied).entity->Id(), 0) << "the older copy is lost";
  EXPECT_EQ(tree()->feedProgress, 0);
  // Not only must the older copy open, it must also be able to store the progress from then on.
  tree()->feedProgress = 1;
  stores.map.UpdateGridMapAllValues();
  enter();
  EXPECT_EQ(tree()->feedProgress, 1);
  EXPECT_EQ(Cell(emptied).entity->Id(), 0);
}

TEST_F(MapStoresTest, SavingTheShownMapWritesALargeObjectOnceAndLeavesItsCellsOccupied) {
  constexpr int kMountain = 300201;
  // Loading gives the table a row for each cell, which the rows written below replace.
  Restart();
  const auto mountain = Templates::InstantiateText("<Node/>")->AddComponent<MapObject>();
  mountain->AssignmentData(MapMgr::CreateEntityGameData(kMountain));
  MapGrids grids(stores.map.MapWidth(), stores.map.MapHeight());
  // Both cells of the shown map point at the same object, but of the records only the lower cell
  // has the mountain's; the upper one is merely marked as occupied.
  for (const Point point : {kHere, kHere.Up()}) {
    grids[point] = MakeRef<MapGrid>(stores.map.GridMapDatasCache()[point]);
    grids[point]->entity = mountain;
  }
  Cell(kHere).entity = mountain->Data();
  Cell(kHere.Up()).entity = MapMgr::GetNullGameData(MapObjectDataUseStateEnum::Occupied);

  stores.map.SetGridMapCache(grids);
  // Writes the upper cell by itself as well: it must not become a second mountain in the table,
  // nor lose its mark in memory.
  stores.map.UpdateGridMapBatchDict(stores.map.WriteDBData(true, kHere.x, kHere.y + 1, *grids[kHere.Up()]));
  EXPECT_EQ(Cell(kHere.Up()).entity->dataUseState, MapObjectDataUseStateEnum::Occupied);
  std::map<int, int> idsByRow;
  for (const auto& row : stores.map.Table().Read()) {
    if (row["x"].AsInt() == kHere.x) idsByRow[row["y"].AsInt()] = row["Id"].AsInt();
  }
  // A missing row makes at() throw, so it cannot pass for an empty cell.
  EXPECT_EQ(idsByRow.at(kHere.y), kMountain);
  EXPECT_EQ(idsByRow.at(kHere.y + 1), 0);
}

TEST_F(MapStoresTest, DamagedTablesAndRecordsAreSkipped) {
  KDSqliteMgr::CreateTable("basecamp_gridmap_table", {"x"}, {"INT"}, "");
  // The object put here covers 2 by 2 cells, so in the last column its right half has no cell to
  // stand on.
  const Point corner{stores.map.MapWidth() - 1, 0};
  PutOnServer({900, 1}, kSprout, 1);
  PutOnServer(corner, 300201, 1);
  PutOnServer(kThere, 999'999, 1);
  PutOnServer(kHere, kSprout, 77);
  // One error each for the table, the point (900, 1), the large object in the corner and the
  // unknown id. The sprout at kHere comes after them and must still load.
  for (const char* text : {"wrong columns", "is off the map", "reaches off the map", "has no row"}) ExpectError(text);
  Restart();
  EXPECT_EQ(Cell(corner).entity->Id(), 0);
  EXPECT_EQ(Cell(kThere).entity->Id(), 0);
  EXPECT_TRUE(Holds(Cell(kHere), kSprout, 77));
  // The table with the wrong columns has been replaced by one that holds a row for each cell.
  EXPECT_EQ(stores.map.Table().Read().size(), stores.map.GridMapDatasCache().size());
}

TEST_F(MapStoresTest, AVisitShowsOneCreatureForEachStrengthAndNeedsBothMaps) {
  // Ten creatures of three kinds, four of kCreature + 1 and three of each of the others, of which
  // the visit shows three in all.
  for (int onlyId = 1; onlyId <= 10; ++onlyId) AddCreature(kCreature + onlyId % 3, onlyId);
  network::VisitFriendResponse response;
  response.mutable_base()->set_nickname("Ada");
  *response.mutable_camp() = game.camp();
  *response.mutable_monster() = game.monster();
  // The defence map is still absent from the response, so the visit is refused although the camp
  // is complete.
  EXPECT_FALSE(VisitOthersModel::AnalyzeServerData(response));

  *response.mutable_defensive() = NewDefenceMap();
  ASSERT_TRUE(VisitOthersModel::AnalyzeServerData(response));
  size_t shown = 0;
  for (const auto& [id, creatures] : VisitOthersModel::Current().baseCampMonsterDict) shown += creatures.size();
  EXPECT_EQ(shown, 3u);

  // With each cell of the camp locked, no creature is shown, but the visit itself still succeeds.
  for (auto& [key, info] : *response.mutable_camp()->mutable_griddata()->mutable_grid()) {
    info.set_state(data::GridStateLocked);
  }
  ASSERT_TRUE(VisitOthersModel::AnalyzeServerData(response));
  EXPECT_TRUE(VisitOthersModel::Current().baseCampMonsterDict.empty());
}

}  // namespace
