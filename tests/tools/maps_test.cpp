/*
 * Bakes small sketches together with a few table rows and checks the map, the seed or the error
 * that comes out. The fixture writes its input under `content`, BakeMaps turns it into files under
 * `pack`, and the tests parse those back. In the grid of a sketch a cell takes two characters, its
 * ground and then its object, and the lowest row comes last. The seeds key a cell by x * 1000 + y,
 * so (1, 2) is 1002.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "bake/steps.h"
#include "base/json.h"
#include "data.pb.h"
#include "tables/records/map_template.h"

namespace bake {
namespace {

using testing::HasSubstr;

class BakeMapsTest : public testing::Test {
 protected:
  BakeMapsTest() {
    Write("tables/MapObject.json", R"([
{"id": 100101, "objectType": 1001, "level": 1, "area": [1, 1]},
{"id": 400102, "objectType": 4001, "level": 2, "area": [2, 2]},
{"id": 470100, "objectType": 4701, "area": [1, 1], "objectIdentification": 1},
{"id": 470103, "objectType": 4701, "level": 3, "area": [1, 1]}
])");
    Write("tables/ItemType.json", "{\"id\": 4001, \"mapObjectType\": 4001}\n{\"id\": 4701, \"mapObjectType\": 4701}");
    Write("tables/DeadLand.json", R"({"id": 2})");
    Write("tables/MapUnlock.json", R"({"id": 7, "area": [3, 1]})");
    Write("tables/TapEvent.json", R"({"id": 100101, "clickTimes": {"min": 1, "max": 4}})");
    for (const std::string table : {"SpawnEvent", "HarvestEvent", "TimeEvent", "NaturalDeath"}) {
      Write("tables/" + table + ".json", R"({"id": 1})");
    }
  }
  ~BakeMapsTest() override { std::filesystem::remove_all(root_); }

  void Write(const Path& file, std::string_view text) { ReplaceFile(root_ / "content" / file, text); }
  std::string Baked(const Path& file) { return ReadFile(root_ / "pack" / file); }

  /// The fault, or nothing.
  std::string Bake() {
    // A new Context for each bake, over the same folders, so a test can rewrite one file and bake
    // again.
    Context context({root_ / "content", root_ / "pack", root_ / "cache"});
    try {
      BakeMaps(context);
    } catch (const Error& error) {
      return error.what();
    }
    return {};
  }

 private:
  // The process id keeps test processes that run side by side out of each other's folders.
  Path root_ = Path(testing::TempDir()) / ("vuzi-maps-" + std::to_string(getpid()));
};

TEST_F(BakeMapsTest, ASketchBecomesATemplateAndACampSeed) {
  // The grid starts at (1, 1) and its last row is y = 1, so "2s" is cell (1, 2) and "~" is (2, 2).
  Write("maps/Base_Camp.map", "size 5 4\nobject s 100101\nseals MapUnlock\ngrid 1 1\n2s~\n.s. .\n");
  ASSERT_EQ(Bake(), "");

  const auto map = FromJson<MapDataCache>(Baked("Map/Base_Camp.json"));
  // All 5 * 4 cells are listed, drawn or not, column by column: (1, 2) is at 1 * 4 + 2 = 6.
  ASSERT_EQ(map.dataList.size(), 20u);
  EXPECT_EQ(ToJson(map.dataList[1 * 4 + 2]),
            R"({"x":1,"y":2,"se":0,"sd":1,"ld":1,"hue":0,"id":100101,"rot":2,"lk":0})");
  EXPECT_TRUE(map.defensiveList.IsNull());

  data::CampData camp;
  ASSERT_TRUE(camp.ParseFromString(Baked("Seed/Base_Camp_server")));
  const auto& cells = camp.griddata().grid();
  EXPECT_EQ(cells.at(1001).state(), data::GridStateUnlockAndCured);
  EXPECT_EQ(cells.at(1002).state(), data::GridStateUnlockAndDead);
  EXPECT_EQ(cells.at(1002).entity().onlyid(), 2u);
  // The taps left start at the `max` of the TapEvent row, not at its `min`.
  EXPECT_EQ(cells.at(1002).entity().lefttapcount(), 4);
  EXPECT_EQ(cells.at(2002).state(), data::GridStateLocked);
  EXPECT_EQ(cells.at(3001).state(), data::GridStateLocked);
  // The MapUnlock row 7 has the area (3, 1), and `seals` puts that row's id on the cell as its
  // lock.
  EXPECT_EQ(cells.at(3001).lockid(), 7u);
}

TEST_F(BakeMapsTest, TheDefenceSeedKeepsBuildingLevelsBesideRuinsOfTheSameKind) {
  // 400102 covers 2 x 2 cells from (0, 0), and '+' marks the three beside its letter. 470103
  // stands at (2, 0), and `place` puts 470100 at (3, 0) without a letter.
  Write("maps/Defensive_Camp.map",
        "size 4 2\nobject K 400102\nobject G 470103\nplace 470100 3 0\ngrid 0 0\n.+.+\n.K.+.G.");
  ASSERT_EQ(Bake(), "");

  data::DefensiveData defence;
  ASSERT_TRUE(defence.ParseFromString(Baked("Seed/Defensive_Camp_server")));
  EXPECT_EQ(defence.only_id(), 10003u);
  EXPECT_EQ(defence.gridmap().at(0).griddata().baseid(), 400101u);
  EXPECT_EQ(defence.buildingmapping().at(400101).currentlevel(), 2u);
  // 470103 and the ruin 470100 share this key. The row of the ruin has no level, and it must not
  // replace the 3 of the building.
  EXPECT_EQ(defence.buildingmapping().at(470100).currentlevel(), 3u);
  EXPECT_TRUE(defence.gridmap().at(2000).griddata().repaired());
  EXPECT_FALSE(defence.gridmap().at(3000).griddata().repaired());
  EXPECT_EQ(defence.gridmap().at(3000).griddata().onlyid(), 3u);
  // The game's map and the server's seed must give the same object the same number.
  EXPECT_EQ(FromJson<MapDataCache>(Baked("Map/Defensive_Camp.json")).defensiveList.back().onlyId, 3);
}

TEST_F(BakeMapsTest, FaultsNameTheirFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"size 4 4\nobject s 999", "a.map:2: error: there is no object 999"},
      {"size 4 4\ngrid 0 0\n. .q\n. .", "a.map:3: error: 'q' at (1, 1) is not in the legend"},
      {"size 4 4\ngrid 0 0\n. 9", "a.map:3: error: '9' at (1, 0) is no kind of ground"},
      {"size 1 1\ngrid 0 0\n. .", "a.map:3: error: (1, 0) is outside"},
      {"size 4 4\nplace 400102 0 0\ngrid 0 0\n. .", "a.map:2: error: object 400102 stands in the sea at (0, 1)"},
      {"size 4 4\nplace 100101 0 0\nplace 100101 0 0\ngrid 0 0\n.", "a.map:3: error: object 100101 overlaps"},
      {"size 4 4\nseals MapUnlock", "a.map:2: error: area 7 covers the sea"},
      {"size 4 4\nmount 0 0 1", "a.map:2: error: there is no sentry tower"},
  };
  for (const auto& [sketch, fault] : cases) {
    Write("maps/a.map", sketch);
    EXPECT_THAT(Bake(), HasSubstr(fault));
  }

  // The rows of a table may be spread over a folder, and an id must be unique across its files.
  // a.map still holds the last bad sketch, so this fault has to come out in spite of it.
  Write("tables/Loot/a.json", "[\n{\"id\": 1}\n]");
  Write("tables/Loot/b.json", "[\n{\"id\": 2},\n{\"id\": 1}\n]");
  EXPECT_THAT(Bake(), HasSubstr("b.json:3: error: row 1 is already at"));
}

}  // namespace
}  // namespace bake
