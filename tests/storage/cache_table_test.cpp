/*
 * Checks tables whose rows live in a memory cache and in SQLite at once. A test changes rows
 * through a table's manager, then looks at the database directly with Stored, or closes all
 * databases and loads again with AfterRestart, so that a value left only in memory cannot pass as
 * saved. A manager's table is loaded before its rows are used, which also creates it when it is
 * missing. The shop tests at the end cover the JSON text that one row keeps for several maps.
 */
#include "storage/cache_rows.h"
#include "storage/shop_ui_sqlite_data.h"
#include "storage/storage_test.h"

namespace {

using namespace testing;

class CacheTables : public StorageTest {
 protected:
  // Reads the database itself and so shows what was written, whatever the cache holds.
  static KDSqlit::DataTable Stored(const char* table) {
    return KDSqliteMgr::LoadDataTable(table, KDSqliteMgr::PlayerGameSystemDatabaseName());
  }

  static std::string ColumnsOf(const char* table) {
    std::vector<std::string> columns;
    for (const auto& [name, type] : Stored(table).columns) columns.push_back(name + ' ' + type);
    return Strings::Join(columns, ", ");
  }

  template <class Row>
  static ::Ref<Row> AfterRestart(int key) {
    KDSqliteMgr::CloseAllDB();
    return CacheTable<Row>::LoadTable().ValueOr(key);
  }

  /// Shop rows from pairs of id and unlock level.
  static ShopUISqliteData::Offer Goods(std::initializer_list<std::pair<int, int>> goods) {
    ShopUISqliteData::Offer offer;
    for (const auto [id, unlockLevel] : goods) {
      const auto good = MakeRef<ShopTableData>();
      good->id = id;
      good->unlockLevel = unlockLevel;
      offer.push_back(good);
    }
    return offer;
  }
};

TEST_F(CacheTables, TheFirstLoadCreatesTheStoredLayout) {
  EXPECT_TRUE(SqliteMgr_EditFormationCache::LoadTable().empty());
  SqliteMgr_Weather::LoadTable();
  EXPECT_EQ(ColumnsOf("EditFormationCacheTable"), "senceId INT, mapData TEXT, wallLinkData TEXT, postion TEXT");
  EXPECT_EQ(ColumnsOf("WeatherTable"),
            "id INTEGER, onlineTime REAL, durationTime INTEGER, durationTimeStamp INTEGER, open INTEGER, "
            "changeNumber INTEGER, weatherType INTEGER");
}

TEST_F(CacheTables, EditsOfTheCachedRowSurviveARestart) {
  // Quotes, a comment mark, a line break and non-Latin text would break or change a statement that
  // was joined from plain strings.
  const std::string line = "it's \"so\"; -- DROP TABLE\n第二行";
  SqliteMgr_ChatData::LoadTable();
  const auto chat = MakeRef<ChatData>();
  SqliteMgr_ChatData::ReplaceInto(chat);
  // The edits come after ReplaceInto, and UpdateOneData gets only a key, so the cache must hold
  // this very object and not a copy.
  chat->SetRegionMsgSwitch(false);
  chat->guildChatMsg = line;
  // Kept as a number, this would come back as 7.
  chat->privateChatMsg = "007";
  SqliteMgr_ChatData::UpdateOneData(0);

  const auto loaded = AfterRestart<ChatData>(0);
  // A different object proves that the row was read from the database again.
  EXPECT_NE(loaded, chat);
  EXPECT_TRUE(loaded->WorldMsgSwitch());
  EXPECT_FALSE(loaded->RegionMsgSwitch());
  EXPECT_EQ(loaded->guildChatMsg, line);
  EXPECT_EQ(loaded->privateChatMsg, "007");
}

TEST_F(CacheTables, RowsAreReplacedUpdatedAndDeletedByKey) {
  const auto weather = [](int id, int64_t stamp) { return MakeRef<WeatherSqliteData>(id, 0.1f, 0, stamp); };
  SqliteMgr_Weather::LoadTable();
  // Id 0 comes twice and the later row wins; its stamp is too large for 32 bits.
  SqliteMgr_Weather::ReplaceAllInto({weather(0, 1), weather(3, 2), weather(4, 3), weather(0, 1800000000123)});
  // Changes the cached row only; UpdateAllValues then writes it, which gives the 1 in the fifth
  // column of row 3.
  SqliteMgr_Weather::Find(3)->SetOpen(true);
  SqliteMgr_Weather::UpdateAllValues();
  SqliteMgr_Weather::DeleteOneDataForKey(4);
  // No row has key 7, and the update must not add one.
  SqliteMgr_Weather::UpdateOneData(7);
  EXPECT_EQ(TextOf(Stored("WeatherTable")), "0,0.1,0,1800000000123,0,0,0;3,0.1,0,2,1,0,0");
  EXPECT_EQ(AfterRestart<WeatherSqliteData>(0)->durationTimeStamp, 1800000000123);

  SqliteMgr_Weather::DeleteTable();
  EXPECT_TRUE(SqliteMgr_Weather::DataDic().empty());
  EXPECT_FALSE(AfterRestart<WeatherSqliteData>(0));
}

TEST_F(CacheTables, OnlyTheCameraOutlivesADeletedDatabase) {
  SqliteMgr_SceneVideoCamera::LoadTable();
  SqliteMgr_FriendCache::LoadTable();
  SqliteMgr_SceneVideoCamera::SaveChapterCamera(-1, {12.5f, -3, -10}, 8.8f);
  SqliteMgr_FriendCache::ReplaceInto(MakeRef<FriendCache>());
  EXPECT_EQ(TextOf(Stored("SceneVideoCameraTable")), "-1,12.5_-3_-10,8.8");

  KDSqliteMgr::DeleteAllDB();
  KDSqliteMgr::SqlInit(kUser);
  EXPECT_TRUE(AfterRestart<SceneVideoCamera>(-1));
  // The friend row was saved in the same way, so its loss shows that the deletion took place and
  // that the camera's row was really kept.
  EXPECT_FALSE(AfterRestart<FriendCache>(0));
}

TEST_F(CacheTables, WhileSavingIsOffOnlyTheCacheChanges) {
  SqliteMgr_MyMonster::LoadTable();
  KDSqliteMgr::CanSaveDB = false;
  SqliteMgr_MyMonster::ReplaceInto(MakeRef<MyMonster>());
  EXPECT_THAT(log.Take(), SizeIs(1));
  EXPECT_TRUE(SqliteMgr_MyMonster::Find(0));
  // Back on before the reload, so that the missing row can only come from the write that was held
  // back.
  KDSqliteMgr::CanSaveDB = true;
  EXPECT_FALSE(AfterRestart<MyMonster>(0));
}

TEST_F(CacheTables, ATableOfAnotherLayoutIsNamedAndReadsAsEmpty) {
  // One column under the name of the friend table, with a row of key 0 that must not turn up as a
  // friend.
  KDSqliteMgr::CreateAndInsertTable("FriendCacheTable", {"id"}, {"INT"}, "", {}, {}, {"id"}, {{"0"}},
                                    KDSqliteMgr::PlayerGameSystemDatabaseName());
  EXPECT_TRUE(SqliteMgr_FriendCache::LoadTable().empty());
  EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("FriendCacheTable")));
}

TEST_F(CacheTables, ANewShopRowHoldsTheListOfTheCurrentMap) {
  // The outer object maps a map's number to the text of a list, hence the escaped quotes inside.
  EXPECT_EQ(ShopUISqliteData(0, 0, Goods({{201, 5}})).resourceBuyMsg,
            R"({"0":"[{\"index\":201,\"buyCount\":0,\"unLockAnimation\":false,\"lockLevel\":5}]"})");
  // The empty offer adds nothing, so the list comes from the constructor; on map 3 its goods start
  // with the animation flag set, on map 0 without.
  EXPECT_TRUE(ShopUISqliteData(0, 3, Goods({{201, 5}})).StartCheckLevel(3, {}).list.at(0).unLockAnimation);
  // A map of -1 gets no list at all.
  EXPECT_EQ(ShopUISqliteData(0, -1, Goods({{201, 5}})).resourceBuyMsg, "{}");
}

TEST_F(CacheTables, PurchasesAreKeptPerMapAndNewGoodsJoinTheBaseCamp) {
  SqliteMgr_ShopUI::LoadTable();
  auto shop = MakeRef<ShopUISqliteData>();
  SqliteMgr_ShopUI::ReplaceInto(shop);
  EXPECT_FALSE(shop->StartCheckBaseCamp(Goods({{201, 0}})).hasNews);
  EXPECT_TRUE(shop->StartCheckLevel(3, Goods({{201, 0}})).hasNews);
  // Leaves out two fields, which read as false and 0 further down.
  shop->BuyResourceDic()[0] = R"([{"index":201,"buyCount":2}])";
  // The dictionary was edited directly, so it is converted before the row is saved.
  shop->ConvertData();
  SqliteMgr_ShopUI::UpdateOneData(0);

  shop = AfterRestart<ShopUISqliteData>(0);
  const auto camp = shop->StartCheckBaseCamp(Goods({{202, 0}, {201, 0}}));
  EXPECT_TRUE(camp.hasNews);
  // Known goods come first with their count of 2, and the new 202 follows, although the offer
  // names it first.
  EXPECT_THAT(camp.list, ElementsAre(FieldsAre(201, 2, false, 0), FieldsAre(202, 0, true, 0)));
  // The check reports 202 but does not enter it in the base camp's stored list.
  EXPECT_THAT(shop->BuyResourceDic()[0], Not(HasSubstr("202")));
  const auto chapter = shop->StartCheckLevel(3, {});
  EXPECT_FALSE(chapter.hasNews);
  // Map 3 kept its own entry, with no purchases, through the restart.
  EXPECT_THAT(chapter.list, ElementsAre(FieldsAre(201, 0, true, 0)));
}

TEST_F(CacheTables, AnUnreadableShopTextCountsAsEmpty) {
  // First the outer object is broken, then only the list inside it; either way the one offered
  // item remains and one line is logged.
  for (const char* text : {"{broken", R"({"0":"[broken"})"}) {
    ShopUISqliteData shop;
    shop.resourceBuyMsg = text;
    EXPECT_THAT(shop.StartCheckBaseCamp(Goods({{201, 0}})).list, SizeIs(1));
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("resourceBuyMsg")));
  }
}

}  // namespace
