#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/steps.h"
#include "bake/table_files.h"
#include "base/json.h"
#include "data.pb.h"
#include "tables/seeds/map_sketch.h"

namespace bake {
namespace {

constexpr int kSprout = 100101;
const Path kContent = Path(VUZI_SOURCE_DIR) / "content";

/// A change that the map editor could save: one more object, on open land.
struct Planted {
  std::string name;
  bool seeded = false;  ///< Whether the server starts a player from the map.
  int x = 0;
  int y = 0;
};

/// The first open cell of healthy land takes a sprout; the sketch is written as the editor writes it.
Planted PlantASprout(const Path& file) {
  const std::string sketch = ReadFile(file);
  const MapDataCache map = MapSketch::Read(sketch);
  const std::string name = file.stem().string();
  const bool seeded = name == "Base_Camp" || name == "Defensive_Camp" || file.parent_path().filename() == "fights";
  // A map of objects alone, such as the opening story's, has no land: there the middle cell becomes land.
  const MapGridGameData& middle = map.dataList[map.width / 2 * map.height + map.height / 2];
  std::vector<MapGridGameData> cells(map.dataList.begin(), map.dataList.end());
  cells.push_back(middle);
  for (const MapGridGameData& cell : cells) {
    const bool last = &cell == &cells.back();
    if (!last && (cell.ld != 1 || cell.rot != 0 || cell.lk != 0 || cell.id != 0)) continue;
    MapDataCache planted = map;
    planted.dataList[cell.x * map.height + cell.y].id = kSprout;
    planted.dataList[cell.x * map.height + cell.y].ld = 1;
    try {
      const std::string written = MapSketch::Write(planted, sketch);
      if (!MapSketch::SameMap(MapSketch::Read(written), planted)) continue;
      ReplaceFile(file, written);
      return {name, seeded, cell.x, cell.y};
    } catch (const MapSketch::Fault&) {
      // a large object covers the cell
    }
  }
  throw std::runtime_error("no open land in " + file.string());
}

TEST(ShippedMaps, AChangeSavedInEachSketchReachesTheGamesMapAndTheServersSeed) {
  const Path root = Path(testing::TempDir()) / ("vuzi-shipped-maps-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "content");
  std::filesystem::copy(kContent / "maps", root / "content" / "maps", std::filesystem::copy_options::recursive);
  std::filesystem::copy(kContent / "tables", root / "content" / "tables", std::filesystem::copy_options::recursive);
  Context context({root / "content", root / "pack", root / "cache"});

  std::vector<Planted> planted;
  {
    const TableFiles tables(context);
    const ServedTables served(tables);
    for (const Path& file : context.Files("maps", ".map")) planted.push_back(PlantASprout(file));
  }
  ASSERT_GE(planted.size(), 20u);
  BakeMaps(context);

  for (const Planted& map : planted) {
    SCOPED_TRACE(map.name);
    const auto baked = FromJson<MapDataCache>(ReadFile(root / "pack" / "Map" / (map.name + ".json")));
    EXPECT_EQ(baked.dataList[map.x * baked.height + map.y].id, kSprout);
    if (!map.seeded) continue;
    const std::string seed = ReadFile(root / "pack" / "Seed" / (map.name + "_server"));
    const uint32_t key = map.x * 1000 + map.y;
    if (map.name == "Base_Camp") {
      data::CampData camp;
      ASSERT_TRUE(camp.ParseFromString(seed));
      EXPECT_EQ(camp.griddata().grid().at(key).entity().id(), kSprout);
    } else {
      data::DefensiveData defence;
      ASSERT_TRUE(defence.ParseFromString(seed));
      EXPECT_EQ(defence.gridmap().at(key).griddata().baseid(), static_cast<uint32_t>(kSprout));
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bake
