/*
 * Checks how the map editor builds and reshapes a grid of cells, which files each kind of level is
 * read from and saved to, and what a save leaves on disk. The cell tests work on tables in memory,
 * which run column by column, so points come in order of x and then y. The file tests write into
 * temporary folders and look at the bytes and names found there afterwards. The tests that write
 * seeds and templates share a fixture, which hooks a loader into the table manager's global event
 * and takes it out again at the end.
 */
#include <gmock/gmock.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <set>

#include "base/format.h"
#include "base/json.h"
#include "data.pb.h"
#include "editor/editor_cells.h"
#include "editor/map_files.h"
#include "platform/files.h"
#include "resources/res_mgr.h"
#include "support/engine_test.h"
#include "tables/table_data_mgr.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kSprout = 100101;
constexpr int kSapling = 100102;

// The points come in the table's own order, x first and then y, so a test may compare them with an
// ordered list or take the first and the last. The condition is a plain function pointer, so a
// lambda passed here cannot capture anything.
std::vector<Point> Where(const CellTable& cells, bool (*has)(const MapGridGameData&)) {
  std::vector<Point> found;
  for (const auto& [point, cell] : cells) {
    if (has(cell)) found.push_back(point);
  }
  return found;
}

TEST(EditorCells, ANewMapHasLandTwoCellsInAndSandAlongItsEdge) {
  // Land keeps two cells clear of each side, which on 5 x 5 leaves only 2 on both axes. Sand also
  // takes the cells just before the land, at 1, but none after it, at 3, and the land cell carries
  // sand as well.
  const CellTable five = EditorCells::InitMap(5, 5);
  ASSERT_EQ(five.size(), 25u);
  EXPECT_EQ(five.Keys().front(), (Point{0, 0}));
  EXPECT_EQ(five.Keys()[1], (Point{0, 1}));  // column by column
  EXPECT_THAT(Where(five, [](const MapGridGameData& cell) { return cell.ld == 1; }), ElementsAre(Point{2, 2}));
  EXPECT_THAT(Where(five, [](const MapGridGameData& cell) { return cell.sd == 1; }),
              ElementsAre(Point{1, 1}, Point{1, 2}, Point{2, 1}, Point{2, 2}));

  // A width of 4 leaves no column two cells in from both sides, and without land there is no sand
  // either, though the map is 20 long.
  const CellTable narrow = EditorCells::InitMap(4, 20);
  EXPECT_TRUE(Where(narrow, [](const MapGridGameData& cell) { return cell.ld != 0 || cell.sd != 0; }).empty());
}

TEST(EditorCells, AResizeKeepsTheCellsInsideAndAddsEmptyOnes) {
  // 10 x 30 cuts columns 10 and up and adds rows 20 and up, so (9, 5) is in the last column kept
  // and (10, 5) in the first one dropped.
  CellTable cells = EditorCells::InitMap(20, 20);
  cells.at({9, 5}).id = kSprout;
  const CellTable resized = EditorCells::Resized(cells, 10, 30);
  ASSERT_EQ(resized.size(), 300u);
  EXPECT_EQ(resized.at({9, 5}).id, kSprout);
  EXPECT_EQ(resized.at({5, 5}).ld, 1);
  // A new 10 x 30 map would have land here. A resize does not lay land again, yet the added cell
  // knows its own coordinates.
  EXPECT_EQ(resized.at({5, 25}).ld, 0);
  EXPECT_EQ(resized.at({5, 25}).y, 25);
  EXPECT_FALSE(resized.contains({10, 5}));
}

TEST(EditorCells, ATemplateDropsCellsOutsideItsSizeAndFillsGaps) {
  MapDataCache map{.width = 2, .height = 2};
  // One of the two listed cells lies outside 2 x 2, so one stays and the other three are made
  // empty, each with the coordinates of its place.
  map.dataList = std::vector<MapGridGameData>{{.x = 1, .y = 1, .id = kSprout}, {.x = 5, .y = 0, .ld = 1}};
  const auto [cells, sizeDiffers] = EditorCells::FromTemplate(map);
  EXPECT_TRUE(sizeDiffers);
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells.at({1, 1}).id, kSprout);
  EXPECT_EQ(cells.at({0, 1}).x, 0);
  EXPECT_EQ(cells.at({0, 1}).y, 1);
}

TEST(EditorCells, SeaMarksFollowTheRollsAlongTheSandsEdge) {
  CellTable low = EditorCells::InitMap(9, 9);
  for (auto& [point, cell] : low) cell.se = 1;
  // A low roll does more than set nothing: it takes away the marks that were there before.
  EditorCells::SetSea(low, [] { return 10.f; });
  EXPECT_TRUE(Where(low, [](const MapGridGameData& cell) { return cell.se != 0; }).empty());

  // Sand on the whole map but one cell: only its neighbours lie at the edge, and each rolls a 4 x 4 block.
  CellTable cells = EditorCells::InitMap(9, 9);
  for (auto& [point, cell] : cells) cell.sd = point == Point{4, 4} ? 0 : 1;
  // The answer is the step towards a neighbour that lacks what is asked for: from (3, 3) the cell
  // without sand is at (+1, +1). Land on 9 x 9 runs from 2 to 6, so the neighbours of (3, 3) all
  // have it and the step is zero.
  EXPECT_EQ(EditorCells::GetSeaAppearPoint(cells, 3, 3, EditorCells::kNoSand), (Point{1, 1}));
  EXPECT_EQ(EditorCells::GetSeaAppearPoint(cells, 3, 3, EditorCells::kNoLand), (Point{0, 0}));
  EditorCells::SetSea(cells, [] { return 93.f; });
  const auto marked = Where(cells, [](const MapGridGameData& cell) { return cell.se == 1; });
  // Every block covers (3, 3) to (6, 6); the inland sand that comes after the last of them, (5, 5), clears its own.
  EXPECT_EQ(marked.size(), 11u);
  // Columns 3 and 4 keep four marks each and column 5 keeps (5, 3) to (5, 5), which makes 11. (5,
  // 6) and the four cells of column 6 are visited later and lose theirs.
  EXPECT_EQ(marked.front(), (Point{3, 3}));
  EXPECT_EQ(marked.back(), (Point{5, 5}));
}

TEST(EditorFiles, ALevelNameThatWouldLeaveItsFolderIsRefused) {
  for (const std::string name : {"abc", "level_7", "a.b"}) EXPECT_TRUE(MapFiles::IsLevelNameSafe(name)) << name;
  // Two dots in a row are refused at the start or the end of a name, while the single dot of a.b
  // is not; a backslash is refused like a slash.
  for (const std::string name : {"", "../x", "a/b", "a\\b", "..", "x.."}) {
    EXPECT_FALSE(MapFiles::IsLevelNameSafe(name)) << name;
    // With an empty name the level goes by its number, so no refusal is asked for here.
    EXPECT_FALSE(MapFiles::FileToRead({EditorModeEnum::普通关卡, 0, name}, {}) && !name.empty()) << name;
    EXPECT_FALSE(MapFiles::SavePathsOf({EditorModeEnum::PVE关卡, 0, name}, "out", {}) && !name.empty()) << name;
  }
}

TEST(EditorFiles, EachModeReadsAndSavesItsOwnFilesAndANameWinsOverANumber) {
  const EditorFolders folders = EditorFolders::Of("maps", "output");
  EXPECT_EQ(folders.loadpath, fs::path("output/TemporaryMapData"));
  EXPECT_EQ(folders.temporaryLoadpath, fs::path("output/MapEditor"));
  struct Case {
    EditorLevel level;
    fs::path read, copy, game;
  };
  // A camp has one file, whatever its number. A numbered level is read from and saved to the same
  // file among the maps, while a named one is read from the editor's output folder and its game
  // file goes into the folder given for the copies, even when a number is set too.
  const Case cases[] = {
      {{EditorModeEnum::大本营, 3, ""}, "maps/Base_Camp.map", "out/Base_Camp", "maps/Base_Camp.map"},
      {{EditorModeEnum::防守, 0, ""}, "maps/Defensive_Camp.map", "out/Defensive_Camp", "maps/Defensive_Camp.map"},
      {{EditorModeEnum::普通关卡, 7, ""}, "maps/chapters/Chapter_7.map", "out/Normol_7", "maps/chapters/Chapter_7.map"},
      {{EditorModeEnum::PVE关卡, 7, ""}, "maps/fights/7.map", "out/PVE_7", "maps/fights/7.map"},
      {{EditorModeEnum::普通关卡, 0, "abc"}, "output/MapEditor/abc.txt", "out/Normol_abc", "out/abc.txt"},
      {{EditorModeEnum::PVE关卡, 7, "abc"}, "output/MapEditor/abc.txt", "out/PVE_abc", "out/abc.txt"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(MapFiles::FileToRead(test.level, folders), test.read) << test.read;
    const auto paths = MapFiles::SavePathsOf(test.level, "out", folders);
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->copy, test.copy);
    EXPECT_EQ(paths->gameFile, test.game);
  }
  // The seed's path is the game file's without its extension; the seed writers add their own
  // ending, as in Base_Camp_server.
  EXPECT_EQ(MapFiles::SeedBase("maps/chapters/Chapter_7.map"), fs::path("maps/chapters/Chapter_7"));
  EXPECT_EQ(MapFiles::SeedBase("out/abc.txt"), fs::path("out/abc"));
  // Well-formed JSON is not enough: a negative size makes no map.
  EXPECT_FALSE(MapFiles::Parse("{\"width\": -3}"));
  EXPECT_FALSE(MapFiles::Parse("not a map"));
}

/// The entries of a folder, hidden ones too, with those of its subfolders.
std::set<std::string> EntriesOf(const fs::path& folder) {
  // A set, so that the paths come sorted and can be compared with an ordered list.
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries.insert(fs::relative(entry.path(), folder).string());
  }
  return entries;
}

/// A save whose process ended while it wrote its drafts is undone at the next start, and one that ended while they
/// were moved into place is finished: the map and its seed are both old or both new, and no draft, marker or journal
/// stays. A folder where one of its files should be refuses the save before any file is moved in.
TEST(EditorFiles, ASaveCutShortIsFinishedOrUndoneAndAFolderInTheWayMovesNothing) {
  struct Case {
    std::string state, expected;
  };
  for (const Case& cut : {Case{"moving", "new"}, Case{"drafting", "old"}}) {
    const Files::TempFolder folder;
    const fs::path map = folder / "Base_Camp.map", seed = folder / "seeds/Base_Camp_server";
    const fs::path mark = folder / "copyLS", journal = folder / ".saving";
    // A draft lies beside its target as .name.saving. In the moving case the seed is already new
    // and only the map's draft is left; in the drafting case both targets are still old and both
    // drafts are written.
    Files::Write(map, "old");
    Files::Write(folder / ".Base_Camp.map.saving", "new");
    // Moving had already brought the seed in; drafting had written its draft.
    Files::Write(cut.state == "moving" ? seed : folder / "seeds/.Base_Camp_server.saving", "new");
    if (cut.state == "drafting") Files::Write(seed, "old");
    Files::Write(mark, "");
    // The journal is three lines: the state, the target files and the markers, the last two as
    // JSON arrays.
    Files::Write(journal, Format("{0}\n{1}\n{2}\n", cut.state, ToJson(std::vector{map.string(), seed.string()}),
                                 ToJson(std::vector{mark.string()})));
    // The state decides the direction: moving goes forward with the drafts that are left, drafting
    // throws them away.
    MapFiles::FinishInterruptedSave(journal);
    EXPECT_EQ(Files::Read(map), cut.expected) << cut.state;
    EXPECT_EQ(Files::Read(seed), cut.expected) << cut.state;
    EXPECT_THAT(EntriesOf(folder.Get()), ElementsAre("Base_Camp.map", "seeds", "seeds/Base_Camp_server")) << cut.state;
  }

  const Files::TempFolder folder;
  Files::Write(folder / "Base_Camp.map", "old");
  // The file inside makes copy a folder that is not empty, which no file can be renamed over.
  Files::Write(folder / "copy/in the way", "");
  MapFiles::SaveBatch batch;
  batch.Add(folder / "Base_Camp.map", "new");
  batch.Add(folder / "copy", "new");
  batch.Mark(folder / "copyLS", "");
  // The map was added first and nothing stands in its own way, yet it stays old: the obstacle at
  // copy is found before the first move. The drafts, the marker and the journal are gone
  // afterwards too.
  EXPECT_THROW(batch.Commit(folder / ".saving"), fs::filesystem_error);
  EXPECT_EQ(Files::Read(folder / "Base_Camp.map"), "old");
  EXPECT_THAT(EntriesOf(folder.Get()), ElementsAre("Base_Camp.map", "copy", "copy/in the way"));
}

/// Saves into a folder of its own, with the real tables.
class EditorSaveTest : public EngineTest {
 protected:
  // The tables are global, so those that an earlier test loaded are dropped, and the next use asks
  // this fixture's loader.
  EditorSaveTest() { TableDataMgr::UnloadAllTableData(); }
  ~EditorSaveTest() override {
    // Taken out by the number that Add returned; otherwise the loader would stay in the global
    // event after the fixture is gone.
    TableDataMgr::Event_OnLoadOneTableData.Remove(provider_);
    TableDataMgr::UnloadAllTableData();
  }

  MapDataCache Map(int width, int height) const {
    MapDataCache map{.width = width, .height = height};
    // The full cell list, column by column: cell (x, y) is at x * height + y.
    map.dataList = EditorCells::Records(EditorCells::InitMap(width, height));
    return map;
  }

  MapFiles::SavePaths Paths(const std::string& game) const { return {folder / "copy", folder / game}; }

  Files::TempFolder folder;

 private:
  // A member initialiser, so the loader is in place before the constructor's body runs. A table
  // that cannot be read comes back as empty text.
  int provider_ = TableDataMgr::Event_OnLoadOneTableData.Add(
      [](const std::string& name) { return ResMgr::LoadText(name).value_or(""); });
};

TEST_F(EditorSaveTest, TheCampSeedHoldsEveryCellWithItsStateAndObjectsNumberedById) {
  MapDataCache map = Map(20, 20);
  auto& cells = map.dataList;
  // 20 is the map's height: (3, 4) is entry 3 * 20 + 4 = 64.
  const auto at = [&cells](int x, int y) -> MapGridGameData& { return cells[x * 20 + y]; };
  at(5, 5).rot = 2;
  at(6, 6).lk = 1;
  for (const int y : {3, 4, 5}) at(3, y).id = kSprout;
  at(4, 3).id = kSapling;
  MapFiles::WriteCampSeed(folder / "Base_Camp", map);

  data::CampData camp;
  const std::string bytes = Files::Read(folder / "Base_Camp_server");
  ASSERT_TRUE(camp.ParseFromString(bytes));
  std::string inKeyOrder;
  {
    // Protobuf leaves the order of a map field's entries open unless the output is deterministic,
    // which sorts them by key. The inner block ends the coded stream before the string is read,
    // since its destructor gives back the unused part of the buffer.
    google::protobuf::io::StringOutputStream stream(&inKeyOrder);
    google::protobuf::io::CodedOutputStream output(&stream);
    output.SetSerializationDeterministic(true);
    camp.SerializeToCodedStream(&output);
  }
  EXPECT_EQ(bytes, inKeyOrder);  // the same map always gives the same bytes
  EXPECT_EQ(camp.mapsize().width(), 20u);
  ASSERT_EQ(camp.griddata().grid().size(), 400u);
  const auto& grid = camp.griddata().grid();
  // Keys are x * 1000 + y, so 19019 is the far corner (19, 19) and 3003 is (3, 3).
  EXPECT_TRUE(grid.contains(19019));
  EXPECT_EQ(grid.at(3003).state(), data::GridStateUnlockAndCured);
  EXPECT_EQ(grid.at(5005).state(), data::GridStateUnlockAndDead);
  EXPECT_EQ(grid.at(6006).state(), data::GridStateLocked);
  EXPECT_EQ(grid.at(0).state(), data::GridStateLocked);
  // A cell without an object still gets an entity, with its delete time set.
  EXPECT_TRUE(grid.at(0).has_entity());
  EXPECT_TRUE(grid.at(0).entity().has_deletetime());
  // Each object id has its own count, in cell order: the sprouts at (3, 3) to (3, 5) get 1 to 3,
  // and the sapling at (4, 3) starts at 1 again.
  EXPECT_EQ(grid.at(3003).entity().onlyid(), 1u);
  EXPECT_EQ(grid.at(3005).entity().onlyid(), 3u);
  EXPECT_EQ(grid.at(4003).entity().onlyid(), 1u);
}

TEST_F(EditorSaveTest, TheDefenceSeedCountsAllObjectsAndItsTemplateListsThem) {
  MapDataCache map = Map(20, 20);
  int placed = 0;
  // A 20 x 20 map has 16 x 16 cells of land, enough for the 57 sprouts.
  for (auto& cell : map.dataList) {
    if (cell.ld == 1 && placed < 57) {
      cell.id = kSprout;
      ++placed;
    }
  }
  // Besides writing the seed, this fills the map's own defensiveList, which is checked below.
  MapFiles::WriteDefenceSeed(folder / "Defensive_Camp", map, false);
  data::DefensiveData defence;
  ASSERT_TRUE(defence.ParseFromString(Files::Read(folder / "Defensive_Camp_server")));
  // The seed's counter stands 10000 above the number of objects placed, while the last object
  // itself is numbered 57.
  EXPECT_EQ(defence.only_id(), 10057u);
  EXPECT_EQ(defence.gridmap().size(), 400u);
  ASSERT_EQ(map.defensiveList.size(), 57u);
  const DefensiveClassData& last = map.defensiveList.back();
  EXPECT_EQ(last.onlyId, 57);
  const auto key = static_cast<uint32_t>(last.x * 1000 + last.y);
  EXPECT_EQ(defence.gridmap().at(key).griddata().onlyid(), 57u);
  EXPECT_EQ(defence.gridmap().at(key).griddata().baseid(), static_cast<uint32_t>(kSprout));
  EXPECT_TRUE(defence.buildingmapping().empty());
}

TEST_F(EditorSaveTest, ASaveWritesTheTemplateTwiceAndALineFileAndLeavesNoMarker) {
  MapDataCache map = Map(3, 2);
  map.decList =
      std::vector<DecorateClassData>{{.local_x = 1.5f, .local_y = -2, .layer = "Decoration", .decorateIndex = 2}};
  map.stList = std::vector<SentryTowerClassData>{};
  map.entranceList = std::vector<EntranceClassData>{};
  MapFiles::WriteTemplate(Paths("Base_Camp.txt"), map);

  const std::string json = Files::Read(folder / "Base_Camp.txt");
  EXPECT_EQ(Files::Read(folder / "copy"), json);
  // The list was not set on this map; the template says so with null and does not leave the key
  // out.
  EXPECT_THAT(json, HasSubstr(R"("defensiveList":null)"));
  // Found at position 0, so the file starts this way: the order of the keys is fixed, and no
  // spaces stand between them.
  EXPECT_EQ(json.find(R"({"width":3,"height":2,"dataList":[{"x":0,"y":0,"se":0)"), 0u);
  const auto read = MapFiles::Parse(json);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->decList.front().decorateIndex, 2);
  const std::string lines = Files::Read(folder / "copyLine");
  EXPECT_EQ(std::ranges::count(lines, '\n'), 7);
  // The marker's name is the copy's with LS added, and it must not outlast the save.
  EXPECT_FALSE(Files::Exists(folder / "copyLS"));
}

}  // namespace
