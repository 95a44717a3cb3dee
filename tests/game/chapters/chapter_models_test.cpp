// The chapters' records across logins, their order in the list, and what a run keeps of its tasks, without a server.
#include "base/format.h"
#include "base/json.h"
#include "engine/layout/templates.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/chapters/attack/level_slots.h"
#include "game/chapters/attack/rank_badge.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_task_helper.h"
#include "game/map/model/map_data_analyze_base.h"
#include "game/map/store/map_stores.h"
#include "game/tasks/task_data.h"
#include "network.pb.h"
#include "platform/preferences.h"
#include "storage/kd_sqlite_mgr.h"
#include "support/ui/interface_test.h"
#include "tables/table_data_mgr.h"

// Declared by hand for the fixture, which registers the chapter model again after each reset so
// that the logins below reach it.
void RegisterChapterModel();

namespace {

constexpr char kStoredTasks[] = "TaskModel_Chapter_TaskDataDict";

// Gives each test a freshly registered chapter model. The model's data is static, so tests that
// touch more than the chapters (the tables, the chapter's state, stored tasks) put that back
// themselves at their end.
class ChapterModels : public InterfaceTest {
 protected:
  ChapterModels() {
    ModelMgr::Reset();
    RegisterChapterModel();
  }
  ~ChapterModels() override {
    KDSqliteMgr::CloseAllDB();
    ModelMgr::Reset();
  }

  /// The login of that user, whose server knows of these chapters as passed.
  static void LogIn(int userId, const std::vector<int>& passed = {}, const std::vector<int>& starred = {}) {
    // Closes the tables of the user before and opens those of this one. Both have to happen before
    // the login is loaded, or the records would be read from and written to the wrong account's
    // tables.
    KDSqliteMgr::CloseAllDB();
    KDSqliteMgr::SqlInit(userId);
    network::GetLoginDataResponse login;
    data::NormalLevelData& chapters = *login.mutable_level()->mutable_normal();
    // A passed chapter is finished with just the first task of its list completed, which is what
    // the progress strings in the tests rely on.
    for (const int id : passed) {
      (*chapters.mutable_levelmap())[id].set_finish(true);
      (*chapters.mutable_levelmap())[id].add_completedtasks(
          TableDataMgr::GetSingleLevelTableData(id)->taskList.front());
    }
    for (const int id : starred) (*login.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(1);
    ModelMgr::LoadGameDataFromServer(login);
  }

  // Flattens the mixed list into names that can be compared: a chapter becomes "c" and its id, a
  // fight level its bare id.
  static std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const ListedLevel& level : GetSelectListData()) {
      const auto* fight = std::get_if<Ref<ChapterModel_PVEData>>(&level);
      names.push_back(fight ? std::to_string((*fight)->chapterId)
                            : "c" + std::to_string(std::get<Ref<ChapterModel_Data>>(level)->id));
    }
    return names;
  }
};

TEST_F(ChapterModels, ALoginReadsTheTableAnewAndNeverWritesAnotherAccountsRecordsOverIt) {
  LogIn(7, {1, 2});
  ASSERT_EQ(ChapterModel::MaxChapterIndex(), 2);
  // Chapter 1 was passed with its first task, 10011. The progress text puts a comma after each id,
  // the last one included.
  EXPECT_EQ(ChapterModel::NormalChapterList().front()->TaskProgress(), "10011,");

  LogIn(8);
  EXPECT_EQ(ChapterModel::MaxChapterIndex(), 0) << "nothing of the first account stays";
  EXPECT_TRUE(ChapterModel::NormalChapterList().front()->IsFirst());
  EXPECT_TRUE(ChapterModel::NormalChapterList().front()->taskProgress.empty());

  // The first account's table has kept its own records, which a login with no word on them reads back.
  KDSqliteMgr::CloseAllDB();
  KDSqliteMgr::SqlInit(7);
  ModelMgr::LoadGameDataFromServer({});
  EXPECT_EQ(ChapterModel::MaxChapterIndex(), 2);
}

TEST_F(ChapterModels, TheListFollowsTheChaptersPairsToTheLastFightLevel) {
  LogIn(7);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"c1", "1001", "1002", "c2", "1003", "c3", "1004", "1005", "c4", "1006",
                                                "c5", "1007", "c6", "1008", "c7", "1009", "c8", "1010"}));
}

/// A fight level opens once each level before it has a star; one that the tables do not know has none.
TEST_F(ChapterModels, AFightLevelAfterAnUnknownLevelStaysLocked) {
  constexpr int kAfterUnknown = 1002, kAfterKnown = 1003;
  // Serves the table's own text, but in the fight levels it swaps the first front level 1001 for
  // 1999, which no row has. The 21 replaced characters are exactly the length of the searched
  // text. Other tables go through unchanged.
  const int provider = TableDataMgr::Event_OnLoadOneTableData.Add([](const std::string& name) {
    std::string rows = ResMgr::LoadText(name).value_or("");
    const std::size_t front = name == "FightLevelTableData" ? rows.find(R"("frontLevel":[2,1001])") : std::string::npos;
    if (front != std::string::npos) rows.replace(front, 21, R"("frontLevel":[2,1999])");
    return rows;
  });
  // Tables that are already loaded would hide the changed row, so they are dropped and read again
  // through the provider.
  TableDataMgr::UnloadAllTableData();
  network::GetLoginDataResponse player;
  player.mutable_base()->set_level(10);
  PlayerModel::GameData().LoadGameDataFromServer(player);
  // Both levels have a star. 1002 would therefore be open with its real front level 1001, and
  // stays locked only because 1999 has no star. 1003 follows 1002 and opens.
  LogIn(7, {}, {1001, 1002});

  const Handle<Node> screen = Templates::Instantiate("AttackUI");
  const auto slot = screen->FindDescendant("generalAndPveList")->GetComponentInChildren<LevelSlot>();
  // Fills the same slot again for each level, so the lock has to be set both ways and not just
  // switched on.
  const auto open = [&](int id) {
    slot->Show(ChapterModel::GetPveChapterData(id));
    return !slot->GetNode().FindDescendant("lockSceneObject")->ActiveSelf();
  };
  EXPECT_FALSE(open(kAfterUnknown));
  EXPECT_TRUE(open(kAfterKnown));

  // The provider goes first. Unloading before that could let a table be read through it once more
  // and leave the changed row to later tests.
  TableDataMgr::Event_OnLoadOneTableData.Remove(provider);
  TableDataMgr::UnloadAllTableData();
}

TEST_F(ChapterModels, StoredTasksOfAnotherChapterAreNotTakenForThisOnesAndGoWithTheirRun) {
  LogIn(7);
  const Ref<ChapterModel_Data> first = ChapterModel::ChapterDataCache().ValueOr(1);
  const Ref<ChapterModel_Data> second = ChapterModel::ChapterDataCache().ValueOr(2);
  // What a run of the first chapter leaves: each task as "id,seen,progress,claimed".
  std::vector<std::string> lines;
  for (const int id : first->data->taskList) lines.push_back(Format("{0},0,1,0", id));
  Preferences::SetString(kStoredTasks, ToJson(lines));

  // The stored lines belong to the first chapter, each with progress 1. The second chapter must
  // start with its own tasks at 0.
  ChapterTaskHelper tasks;
  tasks.TaskDataInit_Normal(*second);
  ASSERT_EQ(tasks.taskDataDict.size(), second->data->taskList.size());
  for (const auto& [key, task] : tasks.taskDataDict) {
    EXPECT_EQ(std::ranges::count(second->data->taskList, task->id), 1) << task->id;
    EXPECT_EQ(task->progress, 0);
  }
  // Finds progress 1 again, so setting up the second chapter must not have overwritten or cleared
  // the stored lines.
  tasks.TaskDataInit_Normal(*first);
  ASSERT_EQ(tasks.taskDataDict.size(), first->data->taskList.size());
  EXPECT_EQ(tasks.taskDataDict.Values().front()->progress, 1) << "its own run finds them again";

  ChapterTaskHelper::ClearTaskData();
  EXPECT_FALSE(Preferences::GetString(kStoredTasks));
}

TEST_F(ChapterModels, ATaskThatAsksForAStateIsSetToItNotAddedToIt) {
  constexpr int kWinFightLevels = 3015;  // six of them
  LogIn(7, {}, {1001, 1002});
  ChapterTaskHelper tasks;
  const auto task = MakeRef<TaskData>(kWinFightLevels);
  // The dictionary is keyed by the task's place on the screen, not by its id.
  tasks.taskDataDict.Add(task->TableData()->showPos, task);
  int told = 0;
  const auto listener = ChapterModel::Event_UpdateTaskProgress.Add([&](int, const Ref<TaskData>&) { ++told; });
  // Two levels have a star, so the progress is 2 after either refresh; adding would make it 4
  // after the second. The event is raised both times, even though the second refresh changes
  // nothing.
  for (int refresh = 1; refresh <= 2; ++refresh) {
    tasks.RefreshTaskProgress();
    EXPECT_EQ(task->progress, 2);
    EXPECT_EQ(told, refresh);
  }
  // The listener holds a reference to the local counter, so it must not outlive the test.
  ChapterModel::Event_UpdateTaskProgress.Remove(listener);
  ChapterTaskHelper::ClearTaskData();
}

TEST_F(ChapterModels, TheRankBadgeChangesBeforeTheEyesOnlyWhenTheTrophiesCrossIntoAnotherSegment) {
  TimerMgr::ResetSeverTimestamp(DateTime(2026, 5, 6, 12).ToUnixMs(), 0);
  const Handle<Node> screen = Templates::Instantiate("AttackUI");
  Node& badge = *screen->FindDescendant("rankBadge");
  RankBadge& rank = *badge.GetComponent<RankBadge>();
  const auto shown = [&](std::string_view name) { return badge.FindDescendant(name)->ActiveSelf(); };
  const auto sprite = [&](std::string_view name) {
    return badge.FindDescendant(name)->GetComponent<Image>()->GetSprite()->name;
  };
  const auto changing = [&] { return shown("changeSegmentAnimation"); };

  // The first call gives the badge its starting segment, and 450 lies in the same one. The second
  // of waiting gives a wrongly started change the time to show itself.
  rank.Show(400);
  rank.Show(450);
  RunFor(1s);
  EXPECT_FALSE(changing()) << "within one segment";
  EXPECT_TRUE(shown("rankingIcon"));

  struct Change {
    int trophies;
    const char *from, *to;
  };
  // Each change starts from the segment the one before left: up by one, up over several in a
  // single change from ranking_2 to ranking_7, then all the way down. The plain icon is hidden
  // while the change plays and has to come back after it.
  for (const auto& [trophies, from, to] :
       {Change{600, "ranking_1", "ranking_2"}, Change{3600, "ranking_2", "ranking_7"},
        Change{100, "ranking_7", "ranking_1"}}) {
    rank.Show(trophies);
    WaitUntil(changing);
    EXPECT_EQ(sprite("lastSegment"), from) << trophies;
    EXPECT_EQ(sprite("currentSegment"), to) << trophies;
    EXPECT_FALSE(shown("rankingIcon"));
    WaitUntil([&] { return !changing(); });
    EXPECT_TRUE(shown("rankingIcon")) << trophies;
  }
}

TEST_F(ChapterModels, ARunLeftHalfWayKeepsItsTablesAndOneThatHasEndedDropsThem) {
  constexpr int kCreature = 520302;
  LogIn(7);
  GameMgr::SetMapIndex(1);
  // The lost run comes first and leaves no tables, so the creature found after the second round
  // can only come from that round's own save.
  for (const auto& [state, kept] : {std::pair{ChapterState::Lose, false}, {ChapterState::Enter, true}}) {
    ChapterModel::InitMapData();
    MonsterHelper& creatures = ChapterModel::Stores()->monster;
    creatures.AddData(kCreature, 3, MapDataAnalyzeBase::CreateFreeObject(kCreature, 3, {4, 5}));
    // Writes the added creature to its table. Without this there would be no stored row for the
    // kept run to find.
    creatures.UpdateAllValues();
    ChapterModel::SetState(state);
    ChapterModel::SaveChapterData();
    EXPECT_EQ(creatures.Table().Exists(), kept) << static_cast<int>(state);
    EXPECT_EQ(ChapterModel::Stores()->map.Table().Exists(), kept);

    // Sets the map up again as on a return to the chapter. The creature is then looked up through
    // Stores() and not through the earlier reference, which belongs to the stores from before this
    // call.
    ChapterModel::InitMapData();
    EXPECT_EQ(ChapterModel::Stores()->monster.Find(kCreature, 3) != nullptr, kept) << static_cast<int>(state);
  }
  // The state is static and would otherwise stay at Enter for the tests that follow.
  ChapterModel::SetState(ChapterState::None);
  ChapterTaskHelper::ClearTaskData();
}

}  // namespace
