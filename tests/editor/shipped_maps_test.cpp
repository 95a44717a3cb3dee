#include <gmock/gmock.h>

#include <set>

#include "base/json.h"
#include "editor/map_files.h"
#include "platform/files.h"
#include "resources/res_mgr.h"
#include "support/engine_test.h"
#include "tables/seeds/map_sketch.h"
#include "tables/table_data_mgr.h"

namespace {

namespace fs = std::filesystem;
using namespace TableDataMgr;

constexpr int kSprout = 100101;
const fs::path kContent = fs::path(VUZI_SOURCE_DIR) / "content";

/// A map of content/maps, and the mode and level by which the editor opens it.
struct Shipped {
  fs::path file;  ///< Below the map folder.
  EditorLevel level;
};

template <class Rows>
int LevelNamed(const Rows& rows, const std::string& name) {
  for (const auto& row : rows) {
    if (row->fileName == name) return row->id;
  }
  return 0;
}

std::vector<Shipped> ShippedMaps() {
  std::vector<Shipped> maps;
  for (const fs::path& file : Files::ListTree(kContent / "maps")) {
    if (!MapFiles::IsSketch(file)) continue;
    const std::string name = file.stem().string();
    const std::string folder = file.parent_path().filename().string();
    Shipped map{file.lexically_relative(kContent / "maps")};
    if (name == "Base_Camp") {
      map.level = {EditorModeEnum::大本营};
    } else if (name == "Defensive_Camp") {
      map.level = {EditorModeEnum::防守};
    } else if (folder == "chapters") {
      map.level = {EditorModeEnum::普通关卡, LevelNamed(GetAllLevelTableData(), name)};
    } else if (folder == "fights") {
      map.level = {EditorModeEnum::PVE关卡, LevelNamed(GetAllFightLevelTableData(), name)};
    } else {
      map.level = {EditorModeEnum::普通关卡, 0, name};
    }
    maps.push_back(map);
  }
  return maps;
}

/// The cells that no object stands on or covers.
std::set<std::pair<int, int>> Taken(const MapDataCache& map) {
  std::set<std::pair<int, int>> taken;
  for (const MapGridGameData& cell : map.dataList) {
    if (cell.id <= 0) continue;
    const auto row = GetSingleMapObjectTableData(cell.id);
    for (int x = cell.x; x < cell.x + std::max(row->area.size() == 2 ? row->area[0] : 1, 1); ++x) {
      for (int y = cell.y; y < cell.y + std::max(row->area.size() == 2 ? row->area[1] : 1, 1); ++y) taken.emplace(x, y);
    }
  }
  return taken;
}

/// A sprout on the first open cell of healthy land.
MapGridGameData& PlantASprout(MapDataCache& map) {
  const auto taken = Taken(map);
  for (MapGridGameData& cell : map.dataList) {
    if (cell.ld == 1 && cell.rot == 0 && cell.lk == 0 && !taken.contains({cell.x, cell.y})) {
      cell.id = kSprout;
      return cell;
    }
  }
  // A map of objects alone, such as the opening story's, gets land under its sprout.
  MapGridGameData& middle = map.dataList[map.width / 2 * map.height + map.height / 2];
  middle.ld = 1;
  middle.id = kSprout;
  return middle;
}

/// A copy of the game's maps, which the editor opens and saves into. What bake makes of a saved sketch is tested with
/// bake.
class ShippedMapsTest : public EngineTest {
 protected:
  ShippedMapsTest() {
    TableDataMgr::UnloadAllTableData();
    fs::create_directories(Content());
    fs::copy(kContent / "maps", Content() / "maps", fs::copy_options::recursive);
  }
  ~ShippedMapsTest() override {
    TableDataMgr::Event_OnLoadOneTableData.Remove(provider_);
    TableDataMgr::UnloadAllTableData();
  }

  fs::path Content() const { return root_ / "content"; }
  EditorFolders Folders() const { return EditorFolders::Of(Content() / "maps", root_ / "output"); }

 private:
  Files::TempFolder root_;
  int provider_ = TableDataMgr::Event_OnLoadOneTableData.Add(
      [](const std::string& name) { return ResMgr::LoadText(name).value_or(""); });
};

TEST_F(ShippedMapsTest, EachOpensByItsLevelAsTheGamePlaysItAndIsSavedAsTheSameMap) {
  const std::vector<Shipped> maps = ShippedMaps();
  ASSERT_GE(maps.size(), 20u);
  for (const Shipped& shipped : maps) {
    SCOPED_TRACE(shipped.file.string());
    const fs::path file = Content() / "maps" / shipped.file;
    ASSERT_EQ(MapFiles::FileToRead(shipped.level, Folders()), file);
    ASSERT_TRUE(MapFiles::Exists(shipped.level, Folders()));

    // What the editor opens is what the game loads, every layer of it.
    const std::string sketch = Files::Read(file);
    std::optional<MapDataCache> map = MapFiles::Read(file, sketch);
    ASSERT_TRUE(map);
    const auto played = TryFromJson<MapDataCache>(ResMgr::LoadText(file.stem().string()).value_or(""));
    ASSERT_TRUE(played);
    EXPECT_TRUE(MapSketch::SameMap(*map, *played));

    // Unchanged, it is written back as the same map, and that sketch is written again letter for letter.
    const std::string rewritten = MapSketch::Write(*map, sketch);
    EXPECT_TRUE(MapSketch::SameMap(MapSketch::Read(rewritten), *map));
    EXPECT_EQ(MapSketch::Write(MapSketch::Read(rewritten), rewritten), rewritten);

    // Changed and saved, it is the game's map again, and opens as what was saved.
    PlantASprout(*map);
    const auto paths = MapFiles::SavePathsOf(shipped.level, Folders().loadpath, Folders());
    ASSERT_TRUE(paths);
    EXPECT_EQ(paths->gameFile, file);
    MapFiles::WriteTemplate(*paths, *map);
    const std::string saved = Files::Read(file);
    EXPECT_TRUE(MapSketch::SameMap(*MapFiles::Read(file, saved), *map)) << saved;
    EXPECT_TRUE(MapSketch::SameMap(*MapFiles::Parse(Files::Read(paths->copy)), *map));
    EXPECT_THAT(saved, testing::StartsWith(sketch.substr(0, sketch.find('\n'))));  // its comment stays
    // Its seals are still its table's areas, so they are still that table.
    if (const size_t seals = sketch.find("\nseals "); seals != std::string::npos) {
      EXPECT_THAT(saved, testing::HasSubstr(sketch.substr(seals, sketch.find('\n', seals + 1) - seals)));
      EXPECT_THAT(saved, testing::Not(testing::HasSubstr("\nseal ")));
    }
  }
}

TEST_F(ShippedMapsTest, WhatNoSketchCanHoldIsWrittenCellByCellAndAMapThatCannotBeDrawnLeavesTheFileAlone) {
  const fs::path file = Content() / "maps" / "chapters" / "Chapter_1.map";
  const std::string sketch = Files::Read(file);
  MapDataCache map = MapSketch::Read(sketch);
  // Sand inland, a land tile, a sea mark, a seal of the editor's own, dead land in the sea and an ordered decoration.
  MapGridGameData& open = PlantASprout(map);
  open.id = 0;
  open.sd = 2;
  open.hue = 3;
  open.se = 1;
  open.lk = 9;
  map.dataList[0].rot = 1;  // (0, 0) is sea
  map.decList.push_back({.local_x = 0.25f, .local_y = -3.5f, .layer = "Decoration", .order = 4, .decorateIndex = 1});
  const auto paths = MapFiles::SavePathsOf({EditorModeEnum::普通关卡, 1}, Folders().loadpath, Folders());
  ASSERT_TRUE(paths);
  MapFiles::WriteTemplate(*paths, map);
  const std::string saved = Files::Read(file);
  for (const std::string statement : {"sand 2 ", "tile 3 ", "sea 1 ", "seal 9 ", "dead 1 0 0", "decoration 2 0.25"}) {
    EXPECT_THAT(saved, testing::HasSubstr(statement));
  }
  EXPECT_TRUE(MapSketch::SameMap(MapSketch::Read(saved), map));

  // An object in the sea is no map that bake would take: nothing is written.
  MapGridGameData& sea = *std::ranges::find_if(map.dataList, [](const auto& cell) { return cell.ld == 0; });
  sea.id = kSprout;
  EXPECT_THROW(MapFiles::WriteTemplate(*paths, map), std::exception);
  EXPECT_EQ(Files::Read(file), saved);
}

}  // namespace
