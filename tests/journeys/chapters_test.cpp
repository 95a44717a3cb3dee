// Merge chapters from the list to their rewards, fight levels, and the attack screen.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "battle/battle_records.h"
#include "battle/logic_battle_system.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/label.h"
#include "framework/player_profile.h"
#include "game/account/action_points/action_point_model.h"
#include "game/activities/novice_benefits_ui_ctrl.h"
#include "game/animation/map_transitions.h"
#include "game/app/game_mgr.h"
#include "game/battle/battle_system.h"
#include "game/chapters/attack_ui_ctrl.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_requests.h"
#include "game/chapters/screens/chapter_win_screens.h"
#include "game/common/com_util/supplies.h"
#include "game/common/hud_bars.h"
#include "game/creatures/attacking.h"
#include "game/creatures/collecting.h"
#include "game/creatures/object_lists.h"
#include "game/creatures/sleeping.h"
#include "game/creatures/task_npcs.h"
#include "game/defence/defence_terrain.h"
#include "game/hud/task_tip.h"
#include "game/hud/tip_widgets.h"
#include "game/hud/widgets/pre_collect_gold_bar_component.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/land/purification.h"
#include "game/map/loading/map_grid.h"
#include "game/map/loading/map_grid_control_base.h"
#include "game/map/loading/map_load_base.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/map_registries.h"
#include "game/map/manager/registry.h"
#include "game/map/merge/merge_rule.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/pvp/hud/battle_ui_ctrl.h"
#include "game/pvp/hud/combat_unit_item.h"
#include "game/pvp/model/combat_cards.h"
#include "game/tasks/base_camp_task_model.h"
#include "game/tasks/task_data.h"
#include "game/weather/weather_model.h"
#include "l10n/l10_mgr.h"
#include "support/journey/beginner.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kFern = 100102;
constexpr int kClover = 100103;
constexpr int kLuckyClover = 100104;
constexpr int kBeaconStone = 610801;
constexpr int kHedgehog = 611101;
constexpr int kCoin = 720101;
constexpr int kOwl = 611102;
constexpr int kMossling = 520303;

Account Adventurer() {
  return Account::PastTutorial().AtLevel(5).WithMonsters(kMossling).With(data::VariableDiamond, 500);
}

Account Passed(const Account& account, int chapters, int fights = 0) {
  return account.Edited([=](SavedGame& game) {
    for (int id = 1; id <= chapters; ++id)
      (*game.mutable_level()->mutable_normal()->mutable_levelmap())[id].set_finish(true);
    for (int id = 1001; id <= 1000 + fights; ++id)
      (*game.mutable_level()->mutable_fight()->mutable_levelmap())[id].set_star(2);
  });
}

AttackUICtrl& AttackScreen() { return *UIMgr::GetUI<AttackUICtrl>(); }

void OpenList(Player& player) {
  player.Tap("chapterButton");
  player.RunFor(1s);
}

/// A point of the attack screen on a window of 1334 x 750, on the window as it is: the screen stands in its middle,
/// scaled to fit.
Vec2 OnTheScreen(Vec2 point) {
  const float scale = std::min(Screen::Width() / 1334.f, Screen::Height() / 750.f);
  return Screen::Size() / 2.f + (point - Vec2(667, 375)) * scale;
}

void Select(Player& player, int level) {
  const auto isInView = [level] {
    const auto slot = AttackScreen().pveContent->SlotOf(level);
    const float height = slot ? slot->itemButton->GetRect().ScreenRect().Center().y : 0;
    return height > OnTheScreen({0, 120}).y && height < OnTheScreen({0, 560}).y;
  };
  // The list runs from the bottom up: a finger that goes up brings the lower levels into view, one that goes down the
  // higher ones.
  const Vec2 high = OnTheScreen({750, 450}), low = OnTheScreen({750, 250});
  for (int drags = 0; drags < 20 && !isInView(); ++drags) player.Drag(high, low);
  for (int drags = 0; drags < 40 && !isInView(); ++drags) player.Drag(low, high);
  player.Tap(AttackScreen().pveContent->SlotOf(level)->itemButton->GetNode());
  player.RunFor(500ms);
}

void WaitForChapter(Player& player) {
  player.WaitUntil([&] { return player.CanTap("exitButton"); });
  player.RunFor(1s);
}

/// The land of the chapter, on the screen.
std::optional<Rect> Island() {
  std::optional<Rect> island;
  for (int x = 0; x < MapMgr::curLoad->Width(); ++x) {
    for (int y = 0; y < MapMgr::curLoad->Height(); ++y) {
      const Ref<MapGrid> grid = MapMgr::GetMapGrid(x, y);
      if (!grid || !grid->land) continue;
      const Vec2 place = ScreenPointOf({x, y});
      island = island ? island->Union({place, place}) : Rect{place, place};
    }
  }
  return island;
}

/// A chapter opens zoomed out as far as the camera goes, which shows the whole of its island.
void ExpectTheWholeIsland(int chapter) {
  const std::optional<Rect> island = Island();
  ASSERT_TRUE(island) << "chapter " << chapter << " has no land";
  EXPECT_EQ(ScreenGestureTool::MapCamera()->OrthographicSize(), 18) << "chapter " << chapter;
  EXPECT_EQ(island->Intersection({Vec2(0), Screen::Size()}), *island) << "chapter " << chapter << " is cut off";
}

/// The island also stands in the middle of the screen, as near as the whole units of its camera allow.
void ExpectTheIslandInTheMiddle(int chapter) {
  constexpr float kSlack = 40;
  ExpectTheWholeIsland(chapter);
  const std::optional<Rect> island = Island();
  ASSERT_TRUE(island);
  const Vec2 offset = island->Center() - Vec2(Screen::Width(), Screen::Height()) / 2.f;
  EXPECT_LT(std::abs(offset.x), kSlack) << "chapter " << chapter << " stands " << offset.x << " pixels aside";
  EXPECT_LT(std::abs(offset.y), kSlack) << "chapter " << chapter << " stands " << offset.y << " pixels down";
}

void Enter(Player& player, int chapter) {
  if (!UIMgr::IsOpen<AttackUICtrl>()) OpenList(player);
  Select(player, chapter);
  player.Tap("chapterStart");
  WaitForChapter(player);
  ExpectTheIslandInTheMiddle(chapter);
}

void Move(Player& player, Point from, Point to) {
  DragCell(player, from, to);
  player.RunFor(2s);
}

void WaitFor(Player& player, std::string_view widget) {
  player.WaitUntil([&] { return player.CanTap(widget); });
  player.RunFor(500ms);
}

void WaitForList(Player& player) {
  WaitFor(player, "AttackUI/closeButton");
  EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
}

/// The first chapter after its first merge.
void WinFromTheFern(Player& player) {
  Move(player, {3, 4}, {5, 4});
  Move(player, {5, 4}, {6, 5});
  Move(player, {2, 6}, {7, 6});
}

void ExpectSuppliesAsOnServer(World& world) {
  const data::CurrencyMaterialData stored = world.Me().Saved().game().currencymaterial();
  EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney), static_cast<int>(stored.money()));
  EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableDiamond), stored.diamond());
  EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableLightning), static_cast<int>(stored.lightning().count()));
}

/// With no monster in the camp the button says why it opens nothing, for as long as a toast stays, though the mines'
/// count under the gold counter tells of their gold meanwhile, as it does every few seconds.
TEST(Chapters, TheButtonTellsWhyItOpensNothingWithoutAMonster) {
  World{Account::PastTutorial().AtLevel(5).WithClearedCamp()}.Play([&](Player& player) {
    const std::string why = L10Mgr::GetText(TextId{201000022});
    ASSERT_TRUE(MapMgr::GetAllMonster().empty());
    const auto standing = [&] {
      return std::ranges::any_of(thirdLevelTipPool.Live(), [&](const Loan<ThirdLevelTip>& toast) {
        return toast->text->Text() == why && toast->panel->Alpha() == 1;
      });
    };
    for (const int minesAfterMs : {300, 900}) {
      player.Tap("chapterButton");
      for (int ms = 100; ms < 1500; ms += 100) {
        player.RunFor(100ms);
        if (ms == minesAfterMs) ComUtil::PreCollectGoldBar()->ShowChange("+1");
        ASSERT_TRUE(standing()) << ms << " ms after the tap";
        if (ms == 1000) player.Shot("chapters_need_a_monster");
      }
      player.RunFor(2s);
    }
    EXPECT_FALSE(UIMgr::IsOpen<AttackUICtrl>());
  });
}

TEST(Chapters, TheFirstIsWonByMergingAndPaysItsRewards) {
  World world{Adventurer()};
  world.Play([&](Player& player) {
    OpenList(player);
    Select(player, 2);
    EXPECT_FALSE(player.CanTap("chapterStart"));
    Select(player, 1);
    player.Shot("chapter_list");
    const int points = ActionPointModel::ActionPoint();
    const int gold = ComUtil::GetSuppliesValue(data::VariableMoney);
    player.Tap("chapterStart");
    WaitForChapter(player);
    player.Shot("chapter_start");
    EXPECT_EQ(ActionPointModel::ActionPoint(), points - 3);
    {
      // The task's tip hangs on its character, a little below the top of the figure and aside, at the size that its
      // pixels have on the map.
      const auto& npcs = MapMgr::taskNPCEntityList.Members();
      const auto withTip = std::ranges::find_if(npcs, [](const Loan<MapObject>& npc) { return npc && npc->taskTip; });
      ASSERT_NE(withTip, npcs.end());
      const Loan<MapObject> npc = *withTip;
      const Node& tip = npc->taskTip->GetNode();
      const Vec3 offset = tip.Position() - npc->topTransform->Position();
      EXPECT_NEAR(offset.x, 0.2f, 1e-4f);
      EXPECT_NEAR(offset.y, -1.6f, 1e-4f);
      EXPECT_NEAR(tip.WorldScale().x, npc->topTransform->WorldScale().x, 1e-4f);
      Camera::Main()->SetOrthographicSize(5);
      ScreenGestureTool::MoveCameraInstant(npc->GetNode().Position());
      player.RunFor(200ms);
      player.Shot("chapter_task_tip");
    }

    // Its character tells the task and what it pays.
    ASSERT_FALSE(MapMgr::taskNPCEntityList.Members().empty());
    MapMgr::ClickTaskNpcResponse(MapMgr::taskNPCEntityList.Members().front());  // it stands beyond the cured land
    player.RunFor(500ms);
    EXPECT_EQ(player.Find("TaskMsgShowView/rewardDesText")->GetComponent<Label>()->Text(), L10Mgr::GetText(211000001));
    player.Shot("chapter_task");

    Move(player, {2, 4}, {3, 4});
    WinFromTheFern(player);
    player.Shot("chapter_won");
    WaitFor(player, "ChapterFirstPassUI/sureButton");
    player.Shot("chapter_first_pass");
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney), gold + 100);
    player.Tap("ChapterFirstPassUI/sureButton");
    WaitFor(player, "good0");
    const int diamonds = ComUtil::GetSuppliesValue(data::VariableDiamond);
    for (const char* good : {"good0", "good1", "good2"}) player.Tap(good);
    player.Shot("chapter_rewards");
    player.Tap("haveDisButton");
    WaitForList(player);
    player.Shot("chapter_list_after");
    EXPECT_LT(ComUtil::GetSuppliesValue(data::VariableDiamond), diamonds);
    ExpectSuppliesAsOnServer(world);
    EXPECT_FALSE(MapMgr::TrophyBallEntityMapObjectDict().empty());
    EXPECT_EQ(ChapterModel::StarCount(), 2);

    // The tasks that are done do not come again.
    Enter(player, 1);
    EXPECT_EQ(ChapterModel::TaskDataDict().size(), 1u);
    EXPECT_EQ(CountOnMap(kSprout), 3);
    player.Tap("exitButton");
    WaitFor(player, "confirmButton");
    player.Shot("chapter_exit");
    player.Tap("confirmButton");
    WaitForList(player);
  });
  world.Play([&](Player&) {
    EXPECT_EQ(GameMgr::GetGameState(), GameState::MainScene);
    EXPECT_EQ(ChapterModel::MaxChapterIndex(), 1);
    EXPECT_EQ(ChapterModel::StarCount(), 2);
    ExpectSuppliesAsOnServer(world);
  });
}

/// Back from a chapter the camp opens the chapters again, and the welcome gifts of the day wait until they are closed:
/// then they open over the camp, and their claim shows what came at once.
TEST(Chapters, TheWelcomeGiftsWaitBehindTheChaptersOpenedAgain) {
  World world{Adventurer().AtLevel(8).WithControl("sign-in-day", Json::Object{{"day", 1}})};
  world.Play([&](Player& player) {
    player.WaitUntil(UIMgr::IsOpen<NoviceBenefitsUICtrl>, 5s);
    player.RunFor(1s);
    UIMgr::HideUI<NoviceBenefitsUICtrl>();
    Enter(player, 1);
    player.Tap("exitButton");
    WaitFor(player, "confirmButton");
    player.Tap("confirmButton");
    WaitForList(player);
    player.RunFor(2s);
    player.Shot("chapters_again_without_gifts");
    EXPECT_FALSE(UIMgr::IsOpen<NoviceBenefitsUICtrl>()) << "over the chapters";
    player.Tap("AttackUI/closeButton");
    player.WaitUntil(UIMgr::IsOpen<NoviceBenefitsUICtrl>, 5s);
    player.RunFor(1s);
    player.Shot("welcome_gifts_after_the_chapters");
    player.Tap("NoviceBenefitsUI/receiveButton");
    player.WaitUntil([&] { return player.CanTap("GainNewObjectUI/confirmButton"); }, 10s);
    player.RunFor(1s);
    player.Shot("welcome_gifts_received");
  });
}

TEST(Chapters, ABeaconStoneMadeWhileTheWinIsShownWinsNothingMore) {
  constexpr int kLitBeacon = 610802;
  World world{Adventurer()};
  world.Play([&](Player& player) {
    Enter(player, 1);
    const int gold = ComUtil::GetSuppliesValue(data::VariableMoney);
    Move(player, {2, 4}, {3, 4});
    WinFromTheFern(player);
    ASSERT_TRUE(UIMgr::IsOpen<ChapterSettlementUICtrl>());
    MapMgr::AddOneMapObject_Ground(MapMgr::GroundEmptyList().front(), kLitBeacon);
    EXPECT_EQ(ChapterModel::CurChapterData()->progress, 1);
    WaitFor(player, "ChapterFirstPassUI/sureButton");
    player.RunFor(3s);
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableMoney), gold + 100);
    player.Tap("ChapterFirstPassUI/sureButton");
    WaitFor(player, "ChapterGeneralRewardUI/sureButton");
    player.Tap("ChapterGeneralRewardUI/sureButton");
    WaitForList(player);
    EXPECT_EQ(world.Server().Received(cmd::FirstFinishLevel).size(), 1u);
    EXPECT_EQ(world.Server().Received(cmd::FinishNormalLevel).size(), 1u);
  });
}

/// The reward screen reports as done the tasks whose rewards its list holds, though another be finished meanwhile.
TEST(Chapters, TheRewardsReportTheTasksThatTheirListPaid) {
  World world{Adventurer()};
  world.Play([&](Player& player) {
    Enter(player, 1);
    Move(player, {2, 4}, {3, 4});
    WinFromTheFern(player);
    WaitFor(player, "ChapterFirstPassUI/sureButton");
    player.Tap("ChapterFirstPassUI/sureButton");
    WaitFor(player, "ChapterGeneralRewardUI/sureButton");
    std::vector<uint32_t> paid;
    for (const Ref<TaskData>& task : ChapterModel::FinishedTasks()) paid.push_back(task->id);
    ASSERT_FALSE(paid.empty());
    // The map goes on working under the screen, and finishes a task that the list has no reward for.
    const std::vector<Ref<TaskData>> tasks = ChapterModel::TaskDataDict().Values();
    const auto later = std::ranges::find_if(
        tasks, [](const Ref<TaskData>& task) { return task->RecieveState() == TaskState::UnFinish; });
    ASSERT_NE(later, tasks.end());
    (*later)->SetProgress((*later)->TargetCount());
    ASSERT_EQ((*later)->RecieveState(), TaskState::CanRecieve);

    player.Tap("ChapterGeneralRewardUI/sureButton");
    WaitForList(player);
    const auto sent = world.Server().Received<network::FinishLevelEvent>(cmd::FinishNormalLevel);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::vector<uint32_t>(sent[0].finishtasks().begin(), sent[0].finishtasks().end()), paid);
  });
}

/// A reward list that a screen of an earlier run left unconfirmed is not this run's: a run rolls its own.
TEST(Chapters, ARewardListLeftByAnEarlierRunIsNotSentForTheNext) {
  constexpr int kPaidOnly = 100203;  // an object that only diamonds buy in a chapter
  World world{Adventurer()};
  world.Play([&](Player& player) {
    const std::string stale = R"([{"isTask":true,"id":100203,"count":1}])";
    PlayerProfile::SaveChapterSettlementFreeRewardListData(stale);
    PlayerProfile::SaveChapterSettlementDiamondRewardListData("[100203]");
    Enter(player, 1);
    Move(player, {2, 4}, {3, 4});
    WinFromTheFern(player);
    WaitFor(player, "ChapterFirstPassUI/sureButton");
    player.Tap("ChapterFirstPassUI/sureButton");
    WaitFor(player, "ChapterGeneralRewardUI/sureButton");
    EXPECT_NE(PlayerProfile::LoadChapterSettlementFreeRewardListData(), stale);
    player.Tap("ChapterGeneralRewardUI/sureButton");
    WaitForList(player);
    const auto sent = world.Server().Received<network::FinishLevelEvent>(cmd::FinishNormalLevel);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].reward().empty());
    for (const data::CommonItem& item : sent[0].reward()) EXPECT_NE(item.id(), kPaidOnly);
    ExpectSuppliesAsOnServer(world);
  });
}

TEST(Chapters, ARunIsResumedAfterAKillAndAfterAQuit) {
  World world{Adventurer()};
  world.Play([](Player& player) {
    // A merge of sprouts inside the chapter is the chapter's, not the camp's tasks'.
    std::map<int, int> campProgress;
    for (const auto& [key, task] : BaseCampTaskModel::TaskDataDict()) campProgress[key] = task->progress;
    Enter(player, 1);
    Move(player, {2, 4}, {3, 4});
    player.RunFor(2s);
    EXPECT_EQ(ChapterModel::TaskDataDict().at(kHedgehog)->Progress(), 1);
    for (const auto& [key, task] : BaseCampTaskModel::TaskDataDict())
      EXPECT_EQ(task->progress, campProgress[key]) << key;
    player.Kill();
  });
  const auto expectResumed = [](Player& player) {
    WaitForChapter(player);
    EXPECT_EQ(IdAt({3, 4}), kFern);
    EXPECT_EQ(CountOnMap(kSprout), 0);
    EXPECT_EQ(ChapterModel::TaskDataDict().at(kHedgehog)->Progress(), 1);
  };
  world.Play(expectResumed);
  world.Play([&](Player& player) {
    expectResumed(player);
    WinFromTheFern(player);
    player.Kill();
  });
  world.Play([](Player& player) {
    WaitFor(player, "ChapterFirstPassUI/sureButton");
    player.Tap("ChapterFirstPassUI/sureButton");
    WaitFor(player, "ChapterGeneralRewardUI/sureButton");
    player.Tap("ChapterGeneralRewardUI/sureButton");
    WaitForList(player);
    EXPECT_EQ(ChapterModel::StarCount(), 2);
  });
}

TEST(Chapters, AThirstyTreeRemembersWhatItDrankAfterAKill) {
  constexpr int kThirstyTree = 800401;
  constexpr int kPuddle = 300301;
  World world{Passed(Adventurer().AtLevel(20), 5, 9)};
  world.Play([](Player& player) {
    ChapterModel::RequestEnterGeneralChapter(6, ConstValue(GameConst::kChapterActionPoints), 0);
    WaitForChapter(player);
    const int puddles = CountOnCuredLand(kPuddle);
    std::optional<Point> puddle;
    for (int x = 0; x < MapMgr::curLoad->Width() && !puddle; ++x) {
      for (int y = 0; y < MapMgr::curLoad->Height() && !puddle; ++y) {
        const Ref<MapGrid> grid = MapMgr::GetMapGrid(x, y);
        if (IdAt({x, y}) == kPuddle && grid->State() == MapGridState::UnlockAndCured) puddle = Point{x, y};
      }
    }
    ASSERT_TRUE(puddle);
    Move(player, *puddle, FindOnMap(kThirstyTree)->StaticPos());
    EXPECT_EQ(CountOnCuredLand(kPuddle), puddles - 1);
    EXPECT_EQ(FindOnMap(kThirstyTree)->Data()->feedProgress, 1);
    player.Kill();
  });
  world.Play([](Player& player) {
    WaitForChapter(player);
    EXPECT_EQ(FindOnMap(kThirstyTree)->Data()->feedProgress, 1) << "the tree has forgotten what it drank";
    player.Shot("chapter_tree_resumed");
  });
}

TEST(Chapters, ARunOutlastsAReconnection) {
  World world{Adventurer()};
  world.Play([&](Player& player) {
    Enter(player, 1);
    Move(player, {2, 4}, {3, 4});
    world.Server().DropGameSocket();
    Reconnect(player);
    WaitForChapter(player);
    EXPECT_EQ(IdAt({3, 4}), kFern);
    WinFromTheFern(player);
    WaitFor(player, "ChapterFirstPassUI/sureButton");
  });
}

TEST(Chapters, TheSecondIsWonWithBombs) {
  World world{Passed(Adventurer(), 1)};
  world.Play([](Player& player) {
    Enter(player, 2);
    player.Shot("chapter_2");
    Move(player, {2, 7}, {3, 6});
    TapCell(player, {3, 6});
    player.RunFor(8s);
    player.Shot("chapter_2_bombed");
    EXPECT_EQ(CountOnCuredLand(kBeaconStone), 1);
    Move(player, {6, 8}, {9, 7});
    WaitFor(player, "ChapterFirstPassUI/sureButton");
  });
}

/// Enters the second chapter and frees its owl, which then tells its task.
void FreeTheOwl(Player& player) {
  Enter(player, 2);
  Move(player, {2, 7}, {3, 6});
  TapCell(player, {3, 6});
  player.RunFor(8s);
}

TEST(Chapters, AFreedCharacterTellsItsTaskAndLeavesOnceItIsDone) {
  World world{Passed(Adventurer(), 1)};
  world.Play([](Player& player) {
    FreeTheOwl(player);
    TapObject(player, FindOnMap(kOwl));
    player.RunFor(1s);
    player.Shot("chapter_task");
    EXPECT_TRUE(IsShown(ChapterModel::TaskDataDict().at(kOwl)->TaskDes()));
  });
  world.Play([&](Player& player) {
    WaitForChapter(player);
    const int gold = ComUtil::GetSuppliesValue(data::VariableMoney);
    TapObject(player, FindOnMap(kCoin));
    player.RunFor(2s);
    EXPECT_GT(ComUtil::GetSuppliesValue(data::VariableMoney), gold);
    ExpectSuppliesAsOnServer(world);
    player.Tap("taskButton");
    player.RunFor(500ms);
    player.Shot("chapter_task_resumed");
    EXPECT_TRUE(FindOnMap(kOwl)->taskTip);
    TapObject(player, FindOnMap(kHedgehog));
    player.RunFor(3s);
    EXPECT_EQ(CountOnMap(kHedgehog), 0);
    player.Tap("exitButton");
    player.Tap("confirmButton");
    WaitForList(player);
  });
}

// The owl's task, "0/1" beside the picture of what it asks for, near either side of the window, lying and upright:
// its bubble stays whole in the window and clear of the chapter's buttons and counters, its tail still over the owl.
TEST(Chapters, ACharactersTaskStaysWholeInTheWindow) {
  static constexpr const char* kDisplay[] = {"exitButton", "taskButton", "goldBar",
                                             "diamondBar", "shopButton", "chatButton"};
  World world{Passed(Adventurer(), 1)};
  world.Play([](Player& player) {
    FreeTheOwl(player);
    const Loan<MapObject> owl = FindOnMap(kOwl);
    ASSERT_TRUE(owl->taskTip) << "the owl tells no task";
    ScreenGestureTool::ScaleCameraInstant(6);  // near, as a player zooms in to play
    const Camera& camera = *ScreenGestureTool::MapCamera();
    const int usualWidth = Screen::Width(), usualHeight = Screen::Height();
    for (const auto [width, height] : {std::pair{1334, 750}, std::pair{750, 1334}}) {
      Screen::SetSize(width, height);
      player.RunFor(1s);
      const float w = static_cast<float>(width), h = static_cast<float>(height);
      // At the sides, where no button stands.
      for (const Vec2 point : {Vec2(40, h * 0.6f), Vec2(w - 40, h * 0.6f), Vec2(w / 2, h / 2)}) {
        const Node& tip = owl->taskTip->GetNode();
        LookSoThat(player, tip.Position(), point);
        player.RunFor(500ms);
        const float spot = Vec2(camera.WorldToScreenPoint(tip.Position())).x;
        ASSERT_NEAR(spot, point.x, 1) << "the camera goes no further";
        RectTransform::FlushLayout();
        std::optional<Rect> drawn;
        for (const Handle<Graphic>& graphic : tip.GetComponentsInChildren<Graphic>()) {
          const Rect box = graphic->GetComponent<RectTransform>()->ScreenRect();
          drawn = drawn ? drawn->Union(box) : box;
        }
        const std::string trace =
            Format("with the owl's task at {0}, {1} in {2} x {3} its bubble reaches from {4} to {5}", point.x, point.y,
                   width, height, drawn->min.x, drawn->max.x);
        EXPECT_TRUE(drawn->Intersection(Rect{{0, 0}, {w, h}}) == *drawn) << trace;
        for (const char* name : kDisplay) {
          const Handle<Node> widget = player.Find(name);
          if (widget && widget->ActiveInHierarchy())
            EXPECT_FALSE(drawn->Overlaps(widget->GetComponent<RectTransform>()->ScreenRect()))
                << trace << ", over " << name;
        }
        const Rect tail = tip.FindDescendant("tail")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(tail.Center().x, spot, 1.5f) << trace << ": the tail leaves the owl";
        player.Shot(Format("owl_task_at_{0}_{1}x{2}", point.x, width, height));
      }
    }
    Screen::SetSize(usualWidth, usualHeight);
  });
}

TEST(Chapters, EachOpensWithItsWholeIslandInView) {
  World world{Passed(Adventurer().AtLevel(20), 8)};
  world.Play([](Player& player) {
    for (const auto& level : TableDataMgr::GetAllLevelTableData()) {
      if (level->fileName.empty() || level->levelType != 1) continue;
      GameMgr::InChapterState(level->id, ChapterType::General);
      WaitForChapter(player);
      ExpectTheWholeIsland(level->id);
      player.Shot(Format("chapter_{0}_opened", level->id));
      GameMgr::InMainScene();
      player.WaitUntil([] { return GameMgr::GetGameState() == GameState::MainScene && !MapMgr::loadingMap; });
    }
  });
}

TEST(Chapters, TheSixthIsRainyThroughoutAndTheSeventhHasWind) {
  constexpr int kBlownSeed = 601404;
  World world{Passed(Adventurer().AtLevel(8), 7, 9)};
  world.Play([](Player& player) {
    GameMgr::InChapterState(6, ChapterType::General);
    WaitForChapter(player);
    player.Skip(6min);
    EXPECT_EQ(WeatherModel::Weather(), WeatherEnum::RainyDay);
    player.RunFor(2s);
    player.Shot("rainy_chapter");
  });
  world.Play([](Player& player) {
    GameMgr::InChapterState(7, ChapterType::General);
    WaitForChapter(player);
    player.Skip(45s);
    EXPECT_EQ(CountOnMap(kBlownSeed), 0);
    player.RunFor(25s);
    EXPECT_GT(CountOnMap(kBlownSeed), 0);
    player.Shot("windy_chapter");
  });
}

TEST(Chapters, SprinklersStartEachOtherAndAMergeFulfilsATask) {
  World world{Passed(Adventurer(), 3)};
  world.Play([](Player& player) {
    Enter(player, 4);
    Move(player, {2, 5}, {3, 5});
    EXPECT_EQ(CountOnCuredLand(kBeaconStone), 1);
    const Loan<MapObject> owl = FindOnMap(kOwl);
    TapObject(player, owl);
    player.RunFor(1s);
    player.Shot("chapter_4_guide");
    EXPECT_TRUE(IsShown("Merge Fern"));
    Move(player, {3, 5}, {8, 5});
    EXPECT_EQ(CountOnCuredLand(kBeaconStone), 3);
    TapObject(player, owl);
    player.WaitUntil([&] { return !owl; }, 5s);
  });
}

TEST(Chapters, EnemiesSpoilTheLandUntilACreatureBreaksTheirDen) {
  constexpr Point kDen{6, 7}, kDaisy{3, 7};
  World world{Passed(Adventurer(), 4)};
  world.Play([&](Player& player) {
    Enter(player, 5);
    const std::size_t cured = MapMgr::PurificationList().size();
    const auto isSpoiling = [](const auto& enemy) { return enemy->CurrentStatus == StatusName::Polluting; };
    player.WaitUntil([] { return !MapMgr::activeMonsterList.empty(); });
    const Loan<MapObject> monster = MapMgr::activeMonsterList.front();
    player.RunFor(1s);
    DoubleTap(player, kDaisy);
    player.WaitUntil([&] { return monster->CarryCollectionOutput(); });
    TapObject(player, monster);
    EXPECT_FALSE(monster->CarryCollectionOutput());

    player.WaitUntil([&] { return std::ranges::any_of(MapMgr::chapterEnemyList, isSpoiling); }, 120s);
    player.RunFor(2s);
    player.Shot("chapter_5_spoiling");
    player.WaitUntil([&] { return MapMgr::PurificationList().size() < cured; });
    const Loan<MapObject> den = MapMgr::GetEntity(kDen);
    DoubleTap(player, kDen);
    player.WaitUntil([&] { return den->hpBar != nullptr; });
    player.Shot("chapter_5_den");
    player.WaitUntil([&] { return !den; });

    player.WaitUntil([&] { return std::ranges::any_of(MapMgr::chapterEnemyList, isSpoiling); }, 120s);
    player.Tap("exitButton");
    WaitFor(player, "confirmButton");
    player.RunFor(8s);
    player.Tap("confirmButton");
    WaitForList(player);
  });
}

// A chapter slot says why it cannot be entered: the level first, then the action points, and only then whether the
// chapter before it is passed, which is not told.
TEST(Chapters, AChapterSlotTellsOfTheLevelAndThePointsBeforeItOffersTheStart) {
  // Two chapters passed: the third is the next, the fourth not reached yet, the fifth above the player's level.
  constexpr int kPlayerLevel = 4, kNext = 3, kNotReached = 4, kTooHigh = 5, kTooHighLevel = 5;
  World world{Passed(Account::PastTutorial().AtLevel(kPlayerLevel).WithMonsters(kMossling), 2)
                  .With(data::VariableLightning, 1)};
  world.Play([&](Player& player) {
    const std::string tooFewPoints = L10Mgr::GetText(TextId{211000016});
    OpenList(player);
    Select(player, kTooHigh);
    EXPECT_TRUE(IsShown(L10Mgr::GetText(TextId{211000023}, kTooHighLevel)));
    EXPECT_FALSE(player.CanTap("chapterStart"));
    player.RunFor(3s);
    for (const int chapter : {kNotReached, kNext}) {
      Select(player, chapter);
      EXPECT_TRUE(IsShown(tooFewPoints)) << "chapter " << chapter;
      EXPECT_FALSE(player.CanTap("chapterStart"));
      player.RunFor(3s);
    }
    ComUtil::ModifySupplies(data::VariableLightning, ActionPointModel::InGeneralChapterNeedActionPointCount());
    Select(player, kNotReached);
    EXPECT_FALSE(IsShown(tooFewPoints));
    EXPECT_FALSE(player.CanTap("chapterStart"));
    Select(player, kNext);
    EXPECT_TRUE(player.CanTap("chapterStart"));
  });
}

TEST(Chapters, AFightLevelBuysMissingPointsAndOpensTheNext) {
  World world{Adventurer().With(data::VariableLightning, 1)};
  world.Play([&](Player& player) {
    OpenList(player);
    player.Tap("pvpButton");
    player.RunFor(500ms);
    Select(player, 1002);
    EXPECT_FALSE(player.CanTap("chapterStart"));
    Select(player, 1001);
    player.Shot("fight_level_selected");
    player.Tap("chapterStart");
    WaitFor(player, "InsufficientSuppliesUI/confirmButton");
    player.Shot("fight_level_short_of_points");
    {
      SCOPED_TRACE("the question's close button stands clear of its title, \"Not enough action points\"");
      const auto rectOf = [&](std::string_view path) {
        return player.Find(path)->GetComponent<RectTransform>()->ScreenRect();
      };
      EXPECT_FALSE(rectOf("InsufficientSuppliesUI/closeButton").Overlaps(rectOf("InsufficientSuppliesUI/titlePlate")));
    }
    player.Tap("InsufficientSuppliesUI/confirmButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightingScene; });
    {
      SCOPED_TRACE("the card's five seconds of reading start once the clouds have parted");
      const auto caption = [&player] { return player.Find("tryText")->GetComponent<Label>()->Text(); };
      player.WaitUntil([] { return !AnimMgr::CloudsOnScreen(); });
      player.RunFor(4.5s);
      EXPECT_EQ(caption(), "Let's try(0)");
      player.RunFor(1s);
      EXPECT_EQ(caption(), "Let's try");
    }
    player.Shot("fight_level_card");
    player.Tap("tryButton");
    player.RunFor(2s);
    player.Shot("fight_level");
    EXPECT_EQ(ActionPointModel::ActionPoint(), 2);
    {
      SCOPED_TRACE("the task panel is as tall as the fight's two tasks");
      const auto rectOf = [](const Node& node) { return node.GetComponent<RectTransform>()->ScreenRect(); };
      const auto& rowNodes = player.Find("NoviceGuide_Chapter/taskList")->OwnedChildren();
      const Rect first = rectOf(*rowNodes.at(0)), second = rectOf(*rowNodes.at(1));
      const float rows = std::max(first.max.y, second.max.y) - std::min(first.min.y, second.min.y);
      const float panel = rectOf(*player.Find("NoviceGuide_Chapter/task")).Height();
      EXPECT_LT(panel, rows * 1.5f);
      EXPECT_GT(panel, rows);
    }

    player.AllowError("路径与目标圆没有交点");
    player.Tap(BattleSystem::Hud().currentProcess->baseArmyFormation->combatUnitList[0]->GetNode());
    player.RunFor(1s);
    player.Shot("fight_level_deploy");
    EXPECT_TRUE(player.Find("NoviceGuide_Deploy"));
    for (int i = 0; i < 12; ++i) player.Tap(ScreenPointOf({17, 15}));
    EXPECT_FALSE(player.Find("NoviceGuide_Deploy")) << "the guide's last task is done";
    player.WaitUntil([] { return ChapterModel::StarCount() > 0; }, 200s);
    player.RunFor(5s);
    player.Shot("fight_level_won");
    player.Tap("confirmCanvas/confirmButton");
    WaitForList(player);
    Select(player, 1002);
    EXPECT_TRUE(player.CanTap("chapterStart"));
    player.Shot("fight_level_next");
    ExpectSuppliesAsOnServer(world);
  });
}

TEST(Chapters, AStarOnEveryTutorialLevelOpensTheRaids) {
  World world{Passed(Adventurer(), 5, 5).Edited([](SavedGame& game) {
    auto& armies = *game.mutable_defensive()->mutable_battlearray();
    armies.clear_list();
    armies.add_list()->add_monsterlist()->set_monsterid(kMossling);
  })};
  world.Play([](Player& player) {
    OpenList(player);
    player.Shot("attack_pvp");
    player.Tap("pveButton");
    player.RunFor(1s);
    player.Drag({750, 500}, {750, 200});
    player.RunFor(1s);
    player.Shot("attack_pve_scrolled");
    ComUtil::ModifySupplies(data::VariablePVPPoints, 600);
    player.Tap("pvpButton");
    player.RunFor(2s);
    player.Tap("rewardDetailButton");
    player.RunFor(300ms);
    player.Shot("attack_promotion");
    player.Tap("matchButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightingScene; });
  });
}

// The question's answer buys what it offered, at the price that it showed, though a point came back by the clock
// while it stood: the player keeps that point as well.
TEST(Chapters, TheDiamondsOfferedForMissingPointsBuyWhatTheyOffered) {
  World world{Adventurer().With(data::VariableLightning, 1)};
  world.Play([&](Player& player) {
    OpenList(player);
    player.Tap("pvpButton");
    player.RunFor(500ms);
    Select(player, 1001);
    player.Tap("chapterStart");
    WaitFor(player, "InsufficientSuppliesUI/confirmButton");
    const int diamonds = ComUtil::GetSuppliesValue(data::VariableDiamond);
    const int price = ComUtil::GetSuppliesDiamondCost(data::VariableLightning, 1);
    ASSERT_GT(price, 0);
    player.Skip(std::chrono::seconds(ActionPointModel::ActionPointRecoverNeedTimeConfig()));
    player.RunFor(1s);
    ASSERT_EQ(ActionPointModel::ActionPoint(), 2);
    player.Tap("InsufficientSuppliesUI/confirmButton");
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightingScene; });
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableDiamond), diamonds - price);
    EXPECT_EQ(ActionPointModel::ActionPoint(), 3) << "the level charges its own points at its end";
    ExpectSuppliesAsOnServer(world);
  });
}

TEST(Chapters, ActionPointsComeBackOnTheTimer) {
  World world{Adventurer().With(data::VariableLightning, 10)};
  world.Play([&](Player& player) {
    OpenList(player);
    const auto shownPoints = [&] { return player.Find("actionPointBar/apCountText")->GetComponent<Label>()->Text(); };
    EXPECT_EQ(shownPoints(), "10");
    const int period = ActionPointModel::ActionPointRecoverNeedTimeConfig();
    EXPECT_NEAR(ActionPointModel::GetActionPointToFullNeedTime(), 20 * period, 5) << "the first point is under way";
    player.RunFor(1s);
    player.Shot("action_points_counting");

    player.Skip(std::chrono::seconds(period));
    player.RunFor(1s);
    EXPECT_EQ(ActionPointModel::ActionPoint(), 11);
    EXPECT_EQ(shownPoints(), "11");
    player.Skip(std::chrono::seconds(2 * period));
    player.RunFor(1s);
    EXPECT_EQ(ActionPointModel::ActionPoint(), 13);
    EXPECT_GT(ActionPointModel::GetActionPointToFullNeedTime(), 16 * period);
    ExpectSuppliesAsOnServer(world);
  });
}

/// A player far enough for every level, with an army to match.
Account Veteran() {
  constexpr int kArmy[] = {520307, 520107, 520506, 520207, 520406};
  Account account = Account::PastTutorial().AtLevel(15);
  for (const int id : kArmy) account = account.WithMonsters(id);
  return account.Edited([=](SavedGame& game) {
    auto& armies = *game.mutable_defensive()->mutable_battlearray();
    armies.clear_list();
    data::BattleArrayInfo& army = *armies.add_list();
    for (const int id : kArmy) army.add_monsterlist()->set_monsterid(id);
  });
}

/// Once raids are open, the screen starts on their tab.
void OpenLevels(Player& player) {
  OpenList(player);
  if (player.CanTap("matchButton")) player.Tap("pveButton");
  player.RunFor(1s);
}

/// The first cannon heals up to the rock; once a puffball has cracked that, the second reaches the buried ones.
void FireTheCannons(Player& player) {
  const auto setOff = [&](Point cell) {
    TapCell(player, cell);
    player.RunFor(6s);
  };
  setOff({2, 6});
  Move(player, {3, 5}, {6, 6});
  setOff({6, 6});
  Move(player, {2, 5}, {3, 6});
  setOff({3, 6});
}

using LaterChapter = testing::TestWithParam<int>;

TEST_P(LaterChapter, CanBeWon) {
  constexpr int kCannonCove = 3;
  World{Passed(Veteran(), GetParam() - 1)}.Play([](Player& player) {
    OpenLevels(player);
    Enter(player, GetParam());
    player.Shot(Format("chapter_{0}", GetParam()));
    if (GetParam() == kCannonCove) FireTheCannons(player);

    const double deadline = Clock::SteadySeconds() + 5 * kSecondsPerMinute;
    for (Beginner beginner(player); player.CanTap("exitButton") && Clock::SteadySeconds() < deadline;) beginner.Move();
    WaitFor(player, "ChapterFirstPassUI/sureButton");
  });
}

INSTANTIATE_TEST_SUITE_P(Chapters, LaterChapter, testing::Range(3, 9));

/// Maps played as fast as the client lets a player: each move as soon as the last merge's outputs are free. Every tap
/// that gives diamonds or experience is taken by the server as the client counted it: on the first two, where no
/// creature comes, and on the eighth, whose three eggs hatch into one that harvests there.
using HastyChapter = testing::TestWithParam<int>;

TEST_P(HastyChapter, HasNoTapRefused) {
  constexpr auto kMergeHeld = 800ms;  // a merge's outputs are held for 0.76 s
  constexpr int kMoves = 80;
  constexpr int kHatchingChapter = 8;
  World world{Passed(Veteran(), GetParam() - 1)};
  world.Play([&](Player& player) {
    OpenLevels(player);
    Enter(player, GetParam());
    Beginner beginner(player, kMergeHeld);
    beginner.LeaveAlone(kBeaconStone);  // which would win the chapter and end the run
    bool harvested = false;
    for (int move = 0; move < kMoves && player.CanTap("exitButton"); ++move) {
      beginner.Move();
      harvested = harvested || MapMgr::GetCollectingAndTransportMonsterCount() > 0;
    }
    EXPECT_TRUE(player.CanTap("exitButton"));
    EXPECT_EQ(harvested, GetParam() == kHatchingChapter);
    ExpectSuppliesAsOnServer(world);
    EXPECT_EQ(world.Me().Saved().game().currencymaterial().exp(), ComUtil::GetSuppliesValue(data::VariableExp));
  });
}

INSTANTIATE_TEST_SUITE_P(Chapters, HastyChapter, testing::Values(1, 4, 8));

/// A move that the client takes at once, as a quick hand plays: a drop that merges, else a tap of a producer that has
/// room for its outputs, else a drop beside an object of the kind that makes a pair for the next merge. False when the
/// map offers none now.
class QuickHand {
 public:
  explicit QuickHand(Player& player) : player_(player) {}

  void LeaveAlone(int id) { leftAlone_.insert(id); }

  bool Move() { return Merge() || Tap() || Pair(); }

 private:
  static std::vector<Loan<MapObject>> Objects() {
    std::vector<Loan<MapObject>> objects;
    for (const Ref<MapGrid>& cell : MapGridControlBase::GridObjects()) {
      const Loan<MapObject> object = MapMgr::GetEntity(cell->GetPoint());
      if (object && object->StaticPos() == cell->GetPoint()) objects.push_back(object);
    }
    return objects;
  }

  static std::vector<Point> FreeCells() {
    std::vector<Point> cells;
    for (const Ref<MapGrid>& cell : MapGridControlBase::GridObjects()) {
      if (cell->State() == MapGridState::UnlockAndCured && !MapMgr::GetEntity(cell->GetPoint()))
        cells.push_back(cell->GetPoint());
    }
    return cells;
  }

  bool Movable(const Loan<MapObject>& object) const {
    return object->CanMerge() && !leftAlone_.contains(object->Data()->Id()) && CanGrip(*object);
  }

  void Drop(Point from, Point to) {
    HoldOver(player_, from, to);
    player_.Release();
    player_.Step();
  }

  bool Merge() {
    for (const Loan<MapObject>& object : Objects()) {
      if (!Movable(object)) continue;
      for (const Ref<MapGrid>& cell : MapGridControlBase::GridObjects()) {
        if (cell->GetPoint() == object->StaticPos() || !MapMgr::CheckCanMergeNoShowTip(object, cell)) continue;
        MapMgr::ResetMergeVariable();
        Drop(object->StaticPos(), cell->GetPoint());
        return true;
      }
    }
    MapMgr::ResetMergeVariable();
    return false;
  }

  bool Tap() {
    const std::size_t room = FreeCells().size();
    for (const Loan<MapObject>& object : Objects()) {
      const MapObjectGameData& data = *object->Data();
      if (!data.CanClick() || data.clickOutputCurrentMount < 1 || !CanGrip(*object)) continue;
      const auto& outputs = data.clickOutputdata->mainOutputCount;
      if (outputs && static_cast<float>(room) < outputs->max) continue;
      player_.Tap(GripOf(*object));
      return true;
    }
    return false;
  }

  /// Once for each pair of cells, so that it never undoes itself.
  bool Pair() {
    const std::vector<Loan<MapObject>> objects = Objects();
    const std::vector<Point> free = FreeCells();
    for (const Loan<MapObject>& anchor : objects) {
      for (const Loan<MapObject>& other : objects) {
        if (other == anchor || other->Data()->Id() != anchor->Data()->Id() || !Movable(other)) continue;
        for (const Point side : anchor->StaticPos().Surrounded()) {
          if (std::ranges::count(free, side) == 0 ||
              !paired_.insert({other->StaticPos().x, other->StaticPos().y, side.x, side.y}).second)
            continue;
          Drop(other->StaticPos(), side);
          return true;
        }
      }
    }
    return false;
  }

  Player& player_;
  std::set<int> leftAlone_;
  std::set<std::array<int, 4>> paired_;
};

/// The first chapter's whole map played as fast as the client takes each move, the beacon left for last: each move as
/// soon as the last one lets it, and the map played out once none comes for as long as a merge's outputs are held.
/// No creature stands there and none can be made of it, so that nothing is harvested, and its taps give no supply at
/// all: neither diamonds, experience nor gold, which the server takes as nothing claimed.
TEST(Chapters, TheFirstPlayedOutAsFastAsTheClientTakesEachMoveGivesNoSupply) {
  constexpr auto kMergeHeld = 800ms;
  World world{Adventurer()};
  world.Play([&](Player& player) {
    Enter(player, 1);
    const std::array supplies{data::VariableDiamond, data::VariableExp, data::VariableMoney};
    std::map<data::Variable, int> before;
    for (const data::Variable supply : supplies) before[supply] = ComUtil::GetSuppliesValue(supply);
    QuickHand hand(player);
    hand.LeaveAlone(kBeaconStone);
    constexpr int kMostMoves = 200;  // a drop that the client did not take as the hand thought stops here
    int moves = 0;
    const double start = Clock::SteadySeconds();
    for (double idle = start;
         moves < kMostMoves && Clock::SteadySeconds() - idle < Player::Seconds(kMergeHeld).count();) {
      if (hand.Move()) {
        ++moves;
        idle = Clock::SteadySeconds();
      } else {
        player.Step();
      }
    }
    RecordProperty("milliseconds", static_cast<int>(1000 * (Clock::SteadySeconds() - start)));
    player.Shot("chapter_1_played_out");
    // Its best: the sprouts, the ferns and the clovers merged into one lucky clover, and the sprig's berries into a
    // strawberry.
    EXPECT_GE(moves, 3);
    EXPECT_EQ(CountOnMap(kSprout) + CountOnMap(kFern) + CountOnMap(kClover), 0);
    EXPECT_EQ(CountOnMap(kLuckyClover), 1);
    for (const data::Variable supply : supplies) EXPECT_EQ(ComUtil::GetSuppliesValue(supply), before[supply]);
    EXPECT_TRUE(world.Server().Received(cmd::LevelAddMaterialEvent).empty());
    ExpectSuppliesAsOnServer(world);
  });
}

/// Enters a fight level from the list and waits until its army may land; the shot, if named, shows the reconnoitre.
void StartFight(Player& player, int level, const std::string& shot = {}) {
  Select(player, level);
  player.Tap("chapterStart");
  player.WaitUntil([] { return BattleSystem::CurrentProgress() == BattleProgress::Reconnoiter; });
  player.RunFor(3s);
  if (!shot.empty()) player.Shot(shot);
  // A level that teaches something first shows its guide's card, which can be closed after a countdown.
  if (player.CanTap("tryButton")) {
    player.RunFor(5s);
    player.Tap("tryButton");
    player.RunFor(2s);
  }
}

int FightToTheEnd(Player& player) {
  for (int i = 0; i < 120 && BattleSystem::IsUndecided(); ++i) player.Skip(5s);
  EXPECT_FALSE(BattleSystem::IsUndecided()) << "the battle lasts longer than ten minutes";
  return BattleSystem::BattleData().StarRating();
}

/// The first training fight is won by doing just what its lesson shows: the card picked, then dragged along the way
/// that the hand slides, from the card onto the ground, which sends in every unit at once. A slide that starts on the
/// ground only moves the view. The cards stand on the foot of the screen, so the hand starts on the card at every
/// shape of window, a taller one too.
class FirstTrainingFight : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(FirstTrainingFight, IsWonWhereTheHandPoints) {
  constexpr int kLevel = 1001;
  World{Adventurer().With(data::VariableLightning, 10)}.Play([](Player& player) {
    Screen::SetSize(GetParam().first, GetParam().second);
    player.AllowError("路径与目标圆没有交点");
    OpenLevels(player);
    StartFight(player, kLevel);
    const auto card = [] { return BattleSystem::Hud().currentProcess->baseArmyFormation->combatUnitList[0]; };
    player.Tap(card()->GetNode());
    player.RunFor(1s);
    ASSERT_TRUE(player.Find("NoviceGuide_Deploy"));
    EXPECT_TRUE(IsShown(L10Mgr::GetText(TextId{227000104})));
    // The fingertip, the top left of the hand's picture, through one slide of the hand and the start of the next.
    std::vector<Vec2> way;
    for (int frame = 0; frame < 90; ++frame) {
      const Rect hand = player.Find("NoviceGuide_Deploy")->GetComponentInChildren<Image>()->GetRect().ScreenRect();
      way.push_back(hand.min + hand.Size() / 4.f);
      if (frame == 30) player.Shot(Format("training_fight_hand_{0}x{1}", GetParam().first, GetParam().second));
      player.Step();
    }
    const Vec2 from = *std::ranges::min_element(way, {}, &Vec2::x);
    const Vec2 to = *std::ranges::max_element(way, {}, &Vec2::x);
    EXPECT_TRUE(card()->GetNode().GetComponent<RectTransform>()->ScreenRect().Contains(from)) << "starts on the card";
    // Upright the ground around them is wider than the view at the greatest zoom, but the buildings are in sight.
    const bool upright = GetParam().first < GetParam().second;
    for (const Point cell : upright ? std::vector<Point>{} : MapMgr::battleIgnoreGridList) {
      EXPECT_TRUE(Rect({0, 0}, Screen::Size()).Contains(ScreenPointOf(cell)))
          << "the defences are in sight at " << cell.x << ", " << cell.y;
    }
    // The foot of each building lies whole in the window: its picture draws it nearly half of half a cell inside the
    // side corners of the ground that the building stands on.
    constexpr float kFootInset = 0.4f;
    const float halfCell = (1 - kFootInset) * MapMgr::LandTile().IsoWidth() / 2;
    for (const Loan<MapObject>& building : ObjectsOf(MapMgr::GroundEntityMapObjectDict())) {
      if (!MapMgr::KeepsAttackersAway(*building)) continue;
      for (const Point cell : FootprintOf(*building)) {
        for (const float side : {-halfCell, halfCell}) {
          const Vec2 corner = ScreenGestureTool::MapCamera()->WorldToScreenPoint(
              Vec3(MapMgr::GetPointCenterPosition(cell) + Vec2(side, 0), 0));
          EXPECT_TRUE(Rect({0, 0}, Screen::Size()).Contains(corner))
              << building->Data()->Id() << " stands past the window's edge at " << corner.x << ", " << corner.y;
        }
      }
    }
    const int units = card()->data->maxCount;
    ASSERT_GT(units, 1);

    player.Drag(from, to, 1s);
    player.RunFor(2s);
    EXPECT_EQ(BattleSystem::Logic().Units().attackerIndex - LogicMapObject::kAttackerIndexOffset, units);
    EXPECT_FALSE(player.Find("NoviceGuide_Deploy")) << "the guide's last task is done";
    player.RunFor(4s);
    player.Shot(Format("training_fight_sent_{0}x{1}", GetParam().first, GetParam().second));
    EXPECT_GE(FightToTheEnd(player), 1);
  });
}

INSTANTIATE_TEST_SUITE_P(Chapters, FirstTrainingFight,
                         testing::Values(std::pair{1334, 750}, std::pair{1000, 750}, std::pair{750, 1334}),
                         [](const auto& info) { return Format("At{0}x{1}", info.param.first, info.param.second); });

/// A card that is dragged onto the ground without a tap first is picked by the drag: both of the first fight's tasks
/// are ticked and both of its hints go. The red zone, by a tap or by a drop, tells why nothing landed there.
TEST(Chapters, TheFirstTrainingFightsCardDraggedUntappedTicksItsTasks) {
  constexpr int kLevel = 1001;
  World{Adventurer().With(data::VariableLightning, 10)}.Play([](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    OpenLevels(player);
    StartFight(player, kLevel);
    ASSERT_TRUE(player.Find("NoviceGuide_PickCard"));
    const std::string redZone = L10Mgr::GetText(TextId{213000031});
    const auto card = [] { return BattleSystem::Hud().currentProcess->baseArmyFormation->combatUnitList[0]; };
    const Vec2 cardPoint = card()->GetComponent<RectTransform>()->ScreenRect().Center();
    const auto guarded = std::ranges::min(MapMgr::battleIgnoreGridList, {}, [](Point cell) {
      return glm::distance(ScreenPointOf(cell), Screen::Size() / 2.f);
    });

    player.Drag(cardPoint, ScreenPointOf(guarded), 1s);
    player.WaitUntil([&] { return IsShown(redZone); });
    EXPECT_EQ(card()->data->remainCount, card()->data->maxCount) << "nothing lands in the red zone";
    player.RunFor(4s);
    player.Tap(ScreenPointOf(guarded));
    player.WaitUntil([&] { return IsShown(redZone); });
    player.Shot("training_fight_red_zone");
    player.RunFor(4s);

    DeployTheWholeArmy(player);
    player.RunFor(2s);
    player.Shot("training_fight_dragged_untapped");
    EXPECT_EQ(card()->data->remainCount, 0);
    EXPECT_FALSE(player.Find("NoviceGuide_PickCard")) << "the card was picked by the drag";
    EXPECT_FALSE(player.Find("NoviceGuide_Deploy")) << "and every unit sent";
    for (const auto& row : player.Find("NoviceGuide_Chapter/taskList")->OwnedChildren()) {
      if (!row->ActiveSelf()) continue;
      const Handle<Image> star = row->GetComponentInChildren<Image>();
      EXPECT_EQ(star->GetSprite()->name, "star_bright") << row->GetComponentInChildren<Label>()->Text();
    }
  });
}

TEST(Chapters, AnArmyThrownInAtOneSpotFallsToTheTowersAndLedWellWins) {
  constexpr int kLevel = 1002;
  World{Passed(Adventurer(), 0, 1).With(data::VariableLightning, 10)}.Play([](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    OpenLevels(player);
    StartFight(player, kLevel);
    DeployTheWholeArmy(player);
    player.RunFor(6s);
    player.Shot("fight_thrown_in");
    EXPECT_EQ(FightToTheEnd(player), 0);
    WaitFor(player, "confirmCanvas/confirmButton");
    player.Shot("fight_lost");
    player.Tap("confirmCanvas/confirmButton");
    WaitForList(player);

    StartFight(player, kLevel);
    DeployTheArmyWithThought(player);
    player.RunFor(3s);
    player.Shot("fight_led");
    // Both cards went in by the drag that the fight's card teaches, and that is what the fight's tasks ask.
    for (const auto& row : player.Find("NoviceGuide_Chapter/taskList")->OwnedChildren()) {
      if (!row->ActiveSelf()) continue;
      const Handle<Image> star = row->GetComponentInChildren<Image>();
      EXPECT_EQ(star->GetSprite()->name, "star_bright") << row->GetComponentInChildren<Label>()->Text();
    }
    EXPECT_GE(FightToTheEnd(player), 1);
  });
}

using LaterFight = testing::TestWithParam<int>;

TEST_P(LaterFight, CanBeWon) {
  constexpr int kLastTutorialLevel = 1005;
  World{Passed(Veteran(), 8, GetParam() - 1001)}.Play([](Player& player) {
    player.AllowError("路径与目标圆没有交点");
    OpenLevels(player);
    if (GetParam() == kLastTutorialLevel) {
      EXPECT_TRUE(player.Find("AttackUI/lockText")->ActiveInHierarchy());
      player.Tap("pvpButton");
      player.RunFor(1s);
      EXPECT_FALSE(player.CanTap("matchButton")) << "the raids wait for a star on every tutorial level";
      player.Shot("attack_pvp_locked");
    }
    StartFight(player, GetParam(), Format("fight_{0}", GetParam()));
    // Thrown in at one spot, even this army falls to the towers of the last level.
    DeployTheArmyWithThought(player);
    player.RunFor(2s);
    player.Shot(Format("fight_{0}_deployed", GetParam()));
    EXPECT_TRUE(std::ranges::any_of(MapMgr::battleIgnoreGridList, [](Point cell) {
      return Rect{{0, 0}, {1334, 750}}.Contains(ScreenPointOf(cell));
    })) << "the army landed out of sight of the defences";
    EXPECT_GE(FightToTheEnd(player), 1);
    if (GetParam() != kLastTutorialLevel) return;
    WaitFor(player, "confirmCanvas/confirmButton");
    player.Tap("confirmCanvas/confirmButton");
    WaitForList(player);
    EXPECT_FALSE(player.Find("AttackUI/lockText")) << "the padlock has gone";
    player.Tap("pvpButton");
    WaitFor(player, "matchButton");
    player.Shot("attack_pvp_opened");
  });
}

INSTANTIATE_TEST_SUITE_P(Chapters, LaterFight, testing::Range(1002, 1011));

}  // namespace

/// The task panel of a training fight stands in the corner over the button that leaves the fight, at every shape of
/// window: clear of that button, of the cards and of every defence and wall of each of the five fights, so that the
/// player sees what the tasks speak of. In the middle of the left edge it lay over a mine of the last fight, and on a
/// tall window over the mines and towers of the others.
class TrainingFightPanel : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TrainingFightPanel, LeavesTheDefencesInSight) {
  constexpr int kFirst = 1001, kLast = 1005;
  for (int level = kFirst; level <= kLast; ++level) {
    World{Passed(Veteran(), 8, level - kFirst)}.Play([level](Player& player) {
      const auto [width, height] = GetParam();
      Screen::SetSize(width, height);
      player.AllowError("路径与目标圆没有交点");
      OpenLevels(player);
      StartFight(player, level);
      const auto screenRect = [&](std::string_view widget) {
        return player.Find(widget)->GetComponent<RectTransform>()->ScreenRect();
      };
      const Rect panel = screenRect("NoviceGuide_Chapter/task").Union(screenRect("NoviceGuide_Chapter/helpButton"));
      player.Shot(Format("training_fight_panel_{0}_{1}x{2}", level, width, height));
      EXPECT_EQ(panel.Intersection({Vec2(0), Screen::Size()}), panel) << level << " cuts the panel off";
      EXPECT_FALSE(panel.Overlaps(screenRect("leaveButton"))) << level;
      for (const auto& unit : BattleSystem::Hud().currentProcess->baseArmyFormation->combatUnitList) {
        EXPECT_FALSE(panel.Overlaps(unit->GetComponent<RectTransform>()->ScreenRect())) << level << " covers a card";
      }
      // The sprites of a defence are the outline of its ground; those of a wall are the wall.
      const Handle<Camera> camera = ScreenGestureTool::MapCamera();
      for (const auto& [id, objects] : MapMgr::GetMapObjectListForDefensiveSence()) {
        for (const Loan<MapObject>& object : objects) {
          for (const Handle<SpriteRenderer>& sprite : object->GetNode().GetComponentsInChildren<SpriteRenderer>()) {
            const Rect world = sprite->WorldBounds();
            const Vec2 one = camera->WorldToScreenPoint(Vec3(world.min, 0));
            const Vec2 other = camera->WorldToScreenPoint(Vec3(world.max, 0));
            EXPECT_FALSE(panel.Overlaps({glm::min(one, other), glm::max(one, other)}))
                << level << " covers " << object->MapObjectName();
          }
        }
      }
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Chapters, TrainingFightPanel,
                         testing::Values(std::pair{1334, 750}, std::pair{750, 1334}, std::pair{2400, 750},
                                         std::pair{1000, 750}),
                         [](const auto& info) { return Format("At{0}x{1}", info.param.first, info.param.second); });

/// The first chapter's heart cures the land under the hedgehog, which then stands there free: a sprout dropped on its
/// cell lands beside it, where it can still be taken up and merged into the sprouts on the dead land.
TEST(Chapters, ASproutDroppedOnAStandingCharacterLandsBesideIt) {
  constexpr Point kHeart{2, 5}, kSproutCell{2, 4}, kHedgehogCell{5, 7}, kBesideTheDeadSprouts{3, 4};
  World world{Adventurer()};
  world.Play([&](Player& player) {
    Enter(player, 1);
    TapCell(player, kHeart);
    player.WaitUntil([] { return !MapMgr::IsPurifying(); });
    player.RunFor(2s);
    ASSERT_EQ(MapMgr::GetMapGrid(kHedgehogCell)->State(), MapGridState::UnlockAndCured);
    ASSERT_EQ(MapMgr::GetPointByWorld(FindOnMap(kHedgehog)->GetNode().Position()), kHedgehogCell);

    Move(player, kSproutCell, kHedgehogCell);
    player.TurnWheel(ScreenPointOf(kHedgehogCell), 8);
    player.RunFor(1s);
    player.Shot("chapter_sprout_by_the_hedgehog");
    EXPECT_NE(IdAt(kHedgehogCell), kSprout) << "the sprout lies behind the hedgehog";
    const Loan<MapObject> sprout = FindOnMap(kSprout);
    ASSERT_TRUE(sprout && sprout->IsPurified()) << "the sprout is lost";
    // The hedgehog, free, is drawn by its cell among the objects: the sprout in front of it covers it.
    const Loan<MapObject> hedgehog = FindOnMap(kHedgehog);
    const auto rank = [](const MapObject::Sorting& sorting) {
      return std::pair(SortingLayers::RankOf(SortingLayers::FromName(sorting.layer)), sorting.order);
    };
    ASSERT_LT(sprout->GetNode().Position().y, hedgehog->GetNode().Position().y) << "the sprout lands behind";
    EXPECT_GT(rank(sprout->GetLayer()), rank(hedgehog->GetLayer()))
        << "the sprout in front is drawn behind the hedgehog";
    const int sprouts = CountOnMap(kSprout);
    Move(player, sprout->StaticPos(), kBesideTheDeadSprouts);
    EXPECT_EQ(CountOnMap(kSprout), sprouts - 3) << "the sprout cannot be taken up again";
  });
}
