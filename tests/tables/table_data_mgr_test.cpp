/*
 * Covers how the table manager loads, caches, reports and replaces tables, and how its special
 * lookups choose a row. Each test puts JSON into the fixture's texts, and the first lookup of a
 * table fetches and parses it. Log lines that a test expects have to be taken by it, since the
 * fixture fails on what is left over.
 */
#include "tables/tables_test.h"

namespace {

using namespace TableDataMgr;
using namespace testing;
using TableManager = TablesTest;
using Lookups = TablesTest;

TEST_F(TableManager, TheFirstOfARepeatedIdAnswersButBothAreListed) {
  texts["IdChangeTableData"] = R"([{"id":7,"newId":1},{"id":3},{"id":7,"newId":2}])";
  EXPECT_EQ(GetSingleIdChangeTableData(7)->newId, 1);
  EXPECT_EQ(GetAllIdChangeTableData().at(2)->newId, 2);
  EXPECT_FALSE(TryGetSingleIdChangeTableData(8));
  EXPECT_ANY_THROW((void)GetSingleIdChangeTableData(8)->newId);
  // Five lookups have asked the provider for the text once, so the parsed table is kept, and the
  // repeated id is reported once as well.
  EXPECT_EQ(requests, 1);
  EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("表IdChangeTableData中存在重复的id:7")));
}

TEST_F(TableManager, ABrokenTableIsReportedOnceAndReadsAsEmpty) {
  for (const char* text : {"", "null", "[]", "{}", "[{", "[null]", R"([{"id":1},{"id":2,"value":"x"}])"}) {
    SCOPED_TRACE(text);
    // Without this the result of the previous text would still be cached and the new one never
    // read.
    UnloadAllTableData();
    texts["LifePowerDataTableData"] = text;
    // Both lookups together leave one pair of log lines, so a failed table is remembered as empty.
    // One bad row is enough: in the last text the valid row 1 is lost too.
    EXPECT_THAT(GetAllLifePowerDataTableData(), IsEmpty());
    EXPECT_FALSE(GetSingleLifePowerDataTableData(1));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("Json返序列化LifePowerDataDataSet.Json文件不成功"),
                                        HasSubstr("数据集LifePowerDataTableData在赋值时，源数据为空")));
  }
}

TEST_F(TableManager, AReadWithoutAProviderDoesNotCountAsLoading) {
  texts["VipTableData"] = R"([{"id":1}])";
  texts["versionInfo"] = "v1";
  Event_OnLoadOneTableData.Remove(provider);
  EXPECT_FALSE(GetSingleVipTableData(1));
  EXPECT_EQ(GetTableDataVersion(), "");
  // The new handle must replace the old one, as the fixture's destructor removes whatever
  // `provider` names.
  provider = AddProvider();
  EXPECT_TRUE(GetSingleVipTableData(1));
  EXPECT_EQ(GetTableDataVersion(), "v1");
}

TEST_F(TableManager, AReloadBringsNewRowsAndHeldOnesStayValid) {
  for (const std::string& name : GetTableNames()) texts[name] = R"([{"id":1}])";
  texts["MapObjectTableData"] =
      R"([{"id":102,"objectType":1,"salePrice":5},{"id":201,"objectType":2},{"id":101,"objectType":1}])";
  LoadAllTableData();
  LoadAllTableData();
  EXPECT_EQ(requests, 78);
  Initialize();
  const auto held = GetSingleMapObjectTableData(102);
  // The rows come in table order, 102 before 101, and not by id.
  EXPECT_THAT(GetObjectsByType(1), ElementsAre(held, GetSingleMapObjectTableData(101)));

  texts["MapObjectTableData"] = R"([{"id":102,"objectType":1,"salePrice":9}])";
  UnloadAllTableData();
  EXPECT_EQ(GetSingleMapObjectTableData(102)->salePrice, 9);
  EXPECT_EQ(held->salePrice, 5);
  // The index by type still holds the old rows after the unload, until Initialize builds it again
  // from the new table.
  EXPECT_EQ(GetObjectsByType(1).at(0), held);
  Initialize();
  EXPECT_EQ(GetObjectsByType(1).at(0)->salePrice, 9);
  EXPECT_THAT(GetObjectsByType(2), IsEmpty());
}

TEST_F(TableManager, AMissingConstantThrowsWithItsId) {
  texts["ConstValueTableData"] = R"([{"id":301,"value":50}])";
  EXPECT_EQ(ConstValue(GameConst::kFriendLimit), 50);
  EXPECT_THAT([] { ConstValue(GameConst::kRenamePrice); }, ThrowsMessage<std::out_of_range>(HasSubstr("1801")));
}

TEST_F(Lookups, RankByTrophies) {
  texts["RankTableData"] = R"([{"id":101,"needTrophy":{"min":1,"max":9}},{"id":102,"needTrophy":{"min":10,"max":19}},
                               {"id":103,"needTrophy":{"min":30,"max":39}}])";
  // 0 lies below the lowest range and 40 above the highest, and both give the top rank 103. A
  // number in a gap between ranges, such as 25, gives nothing.
  for (const auto [trophies, id] : {std::pair{9, 101}, {10, 102}, {0, 103}, {40, 103}}) {
    EXPECT_EQ(GetSingleRankTableDataByTrophy(trophies)->id, id) << trophies;
  }
  EXPECT_FALSE(GetSingleRankTableDataByTrophy(25));
}

TEST_F(Lookups, TopLevels) {
  texts["TowerTableData"] = R"([{"id":101},{"id":102},{"id":201},{"id":103}])";
  texts["ResearchUpgradeTableData"] = R"([{"id":101},{"id":102}])";
  // The type is the id without its last two digits. The search stops at the first row of another
  // type, so 103, listed after 201, does not count for type 1.
  EXPECT_EQ(GetTopTowerForType(1)->id, 102);
  EXPECT_EQ(GetTopTowerForType(2)->id, 201);
  EXPECT_FALSE(GetTopTowerForType(3));
  EXPECT_EQ(GetTopResearchUpgradeForId(101)->id, 101);
  EXPECT_EQ(GetTopResearchUpgradeForId(999)->id, 102);
}

TEST_F(Lookups, LanguagesFallBackToEnglish) {
  texts["LanguageTableData"] =
      R"([{"id":100},{"id":101,"name":"Chinese","gamerLevel":["cn","zh"]},{"id":102,"name":"English","gamerLevel":["en"]}])";
  EXPECT_EQ(GetSingleLanguageTableDataByLanguage("Chinese")->id, 101);
  EXPECT_EQ(GetSingleLanguageTableDataByLanguage("chinese")->id, 102);
  // The codes are sought inside the device language, and the earlier row wins: "en-zh" contains
  // both "zh" and "en", and the Chinese row comes first.
  EXPECT_EQ(GetSingleLanguageTableDataByDeviceLanguage("en-zh")->id, 101);
  EXPECT_EQ(GetSingleLanguageTableDataByDeviceLanguage("fr")->id, 102);
}

TEST_F(Lookups, NicknamesMixTheHalvesOfAnyTwoRows) {
  texts["RandomNameTableData"] = R"([{"id":1,"firstName":"A","lastName":"a"},{"id":2,"firstName":"B","lastName":"b"}])";
  std::set<std::string> names;
  // The halves are drawn separately, so four names are possible. The chance that 100 draws miss
  // one of them is negligible.
  for (int i = 0; i < 100; ++i) names.insert(RandomNickName());
  EXPECT_THAT(names, ElementsAre("Aa", "Ab", "Ba", "Bb"));
}

}  // namespace
