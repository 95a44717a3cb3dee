// The glory season and the daily glory pass. Nothing in play feeds or opens them, so each journey fills the models
// as a season's data would and opens the screens itself.
#include <gtest/gtest.h>

#include "config.pb.h"
#include "engine/render/screen.h"
#include "engine/text/label.h"
#include "framework/timer_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/glory_chapters.h"
#include "game/chapters/screens/chapter_general_scene_ui_ctrl.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/seasons/daily_glory_activity_model.h"
#include "game/seasons/daily_glory_activity_ui_ctrl.h"
#include "game/seasons/glory_activity_chapter_screens.h"
#include "game/seasons/glory_activity_lottery_ui_ctrl.h"
#include "game/seasons/glory_activity_main_ui_ctrl.h"
#include "game/seasons/glory_activity_model.h"
#include "game/seasons/glory_activity_reward_ui_ctrl.h"
#include "game/seasons/glory_activity_task_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

namespace Glory = GloryActivityModel;
namespace Daily = DailyGloryActivityModel;

// Tasks with targets of 1 and 2, and one of the score chapter.
constexpr int kMergeSprout = 1001, kMergeTulip = 1002, kPickFlowers = 1003, kHealLand = 1004, kScoreTask = 10091;
constexpr int kScoreChapter = 9;
/// The score chapter's kind of chapter, which counts down by itself.
constexpr auto kScoreChapterType = static_cast<ChapterType>(config::ChapterTypeGloryActivityIntegralChapter);
// Season() holds a row whose task id is 0, and loading it logs this error. LoadSeason announces it
// to the player first.
constexpr char kNoTask[] = "既没有 任务id";

// The diamonds pay for entering the score chapter, so a test that checks the balance compares it
// with the amount read beforehand.
Account Veteran() { return Account::PastTutorial().AtLevel(10).With(data::VariableDiamond, 100); }

// Taken from the game's timer, in seconds. The show times and end times below are set from it, and
// player.Skip moves the game past them.
std::int64_t Now() { return TimerMgr::TimestampSecond(); }

// A show time of 0 means the task is already there, and one in the future that it still waits. The
// season owns the returned item, so the pointer must not outlive it.
data::RewardsTaskItem* AddTask(data::RewardsGloryData& season, int chapter, int task, std::int64_t showTime = 0,
                               bool finish = false) {
  data::RewardsTaskItem* item = season.mutable_leveldata()->add_tasklist();
  item->set_level(chapter);
  item->set_taskid(task);
  item->set_showtime(showTime);
  item->set_finish(finish);
  return item;
}

/// A season of an hour at level 3, with a running month task, a waiting chapter, a finished task, a claimed one
/// whose next task waits, and a chapter that the data names without a task.
data::RewardsGloryData Season() {
  data::RewardsGloryData season;
  // An hour from loading: the first test skips 1h to bring the season to its end.
  season.set_endtime(Now() + 3600);
  season.set_level(3);
  season.set_score(40);
  season.set_activetype(data::GloryNormalGlory);
  season.mutable_receivedata()->set_normalindex(1);
  // An end of 0 goes with a count of 5 on purpose: the count is then not taken over, and
  // AddTimeCount() stays at 0.
  season.mutable_leveldata()->mutable_scoreleveldata()->set_endtime(0);
  season.mutable_leveldata()->mutable_scoreleveldata()->set_buytimecount(5);
  AddTask(season, 1, kMergeSprout);
  // The two waiting tasks are due at different times, 60s and 600s, so skipping 61s starts this
  // one and leaves the other waiting.
  AddTask(season, 2, kMergeTulip, Now() + 60);
  AddTask(season, 3, kPickFlowers, 0, true);
  AddTask(season, 4, kHealLand, Now() + 600);
  AddTask(season, 5, 0);
  return season;
}

// The states come in the order of the task list, which the tests compare position by position.
std::vector<TaskState> States() {
  std::vector<TaskState> states;
  for (const auto& record : Glory::TaskList()) states.push_back(record->State());
  return states;
}

// Shows which chapter stands where in the list, so a replaced task can be checked for its place as
// well as its presence.
std::vector<int> Chapters() {
  std::vector<int> chapters;
  for (const auto& record : Glory::TaskList()) chapters.push_back(record->chapterId);
  return chapters;
}

// Builds a server reply whose body is serialized as it would arrive, so the handler under test has
// to parse it itself.
template <class Message>
InteractiveData Reply(int code, const Message& body) {
  return {.responseCode = code, .receivedData = body.SerializeAsString()};
}

// A reply with a code and no body, for handlers that get what they need from the request.
InteractiveData Reply(int code) { return {.responseCode = code}; }

void LoadSeason(Player& player) {
  // The error has to be expected before the loading below raises it.
  player.ExpectError(kNoTask);
  // Chapter 6 is registered although Season() has no row for it. It starts as an island without a
  // task and later receives the next task of another chapter.
  ChapterModel::InitGloryActivityGeneralChapter({1, 2, 3, 4, 5, 6});
  ChapterModel::InitGloryActivityIntegralChapter(kScoreChapter);
  Glory::InitGloryActivityData(Season());
}

/// Steps of levels 1 to 20, the first ones claimed, the one reached claimable.
void FillGlorySteps() {
  for (int level = 1; level <= 20; ++level) {
    // Step 1 starts with its general reward taken and its advanced one still open, which is why
    // buying the advanced tier makes it claimable again.
    const GloryItemState state = level <= 1 ? GloryItemState::Received_GeneralReward : GloryItemState::Lock;
    Glory::GloryDataDict().Add(level, MakeRef<GloryItemData>(level, level + 100, state));
  }
  Glory::SetGloryMaxLevel(20);
  // Opens the step of the level set at this moment. With level 3 that makes step 3 claimable and
  // leaves step 2 locked, so the level has to be set before this function is called.
  Glory::EventOnLeveChangeHandler();
}

void SpeakChinese() {
  constexpr int kChinese = 101;
  // The language is chosen first and the change announced second, because the callers have a
  // screen open whose texts must follow.
  L10Mgr::SetCurrentLanguage(TableDataMgr::GetSingleLanguageTableData(kChinese));
  TextExpansion::ChangeTextLanguage();
}

/// The launch, connection and account dialogs own these ids; a season's screen that showed one of their texts would
/// speak of a failed sign-in or a lost connection.
void ExpectNoDialogText() {
  // Both ends of a range belong to it, so the two ranges cover 12 and 5 ids.
  constexpr std::pair<TextId, TextId> kDialogIds[] = {{224000001, 224000012}, {224000038, 224000042}};
  for (const auto& [first, last] : kDialogIds) {
    for (TextId id = first; id <= last; ++id) EXPECT_FALSE(IsShown(L10Mgr::GetText(id))) << id;
  }
}

template <class Screen, class... Args>
Handle<Screen> Open(Player& player, const std::string& shot, Args... args) {
  // The wait of a second lets the screen finish opening before the picture is taken and its texts
  // are searched.
  const Handle<Screen> screen = UIMgr::ShowUI<Screen>(args...);
  player.RunFor(1s);
  player.Shot(shot);
  ExpectNoDialogText();
  return screen;
}

TEST(Seasons, GloryTasksWaitRunAndAreReplacedWhereTheyStood) {
  World world{Veteran()};
  world.Play([](Player& player) {
    // These values are read before any season is loaded, so they are the defaults.
    EXPECT_EQ(Glory::LotteryTicket(), 201);
    EXPECT_EQ(Glory::CurGloryRewardId(), 100);
    EXPECT_EQ(Glory::TaskRefreshTime(), 28800);

    LoadSeason(player);
    EXPECT_TRUE(Glory::IsOpen());
    EXPECT_FALSE(Glory::IsAdvancedGlory());
    EXPECT_EQ(Glory::CurReceiveLevel(), 1);
    EXPECT_EQ(Glory::AddTimeCount(), 0);  // a score chapter without an end keeps what was there
    using enum TaskState;
    // Received stands for three situations here: chapters 2 and 4 wait for their show time, and
    // chapter 5 has no task at all. Only chapter 1 runs, and chapter 3 can be claimed.
    EXPECT_EQ(States(), (std::vector{UnFinish, Received, CanRecieve, Received, Received}));
    EXPECT_TRUE(Glory::TaskList()[0]->isMonthTask);
    EXPECT_FALSE(Glory::TaskList()[1]->isMonthTask);
    EXPECT_FALSE(Glory::TaskList()[4]->data);

    int refreshes = 0;
    Glory::Event_GloryActivityTaskRefresh.Add([&] { ++refreshes; });
    // One second past the show time of chapter 2 starts its task and gives the first refresh.
    // Chapter 4 still has over eight minutes to go, so skipping its wait gives the second.
    player.Skip(61s);
    EXPECT_EQ(States()[1], UnFinish);
    Glory::SkipTaskPrepare(Glory::TaskDataDict().at(4));
    EXPECT_EQ(States()[3], UnFinish);
    EXPECT_EQ(refreshes, 2);

    // The claimed chapter's next task belongs to another chapter: it takes the claimed one's place.
    network::GloryGetTaskRewardResponse next;
    next.mutable_taskitem()->set_level(6);
    next.mutable_taskitem()->set_taskid(kScoreTask);
    next.mutable_taskitem()->set_showtime(Now() + 30);
    // Claims chapter 3 for 7 points. The season starts with 40, so a successful claim has to end
    // at 47.
    const auto claim = Glory::RequestReceiveGloryTaskReward(3, 7, {});
    Ref<GloryActivityTaskData> given;
    const auto handler = Glory::ReceiveGloryTaskRewardCallback(claim, [&](const auto& record) { given = record; });
    player.ExpectError("请求领取荣耀任务奖励服务器反馈错误 Code : 1");
    // The same handler gets a failed reply first. It must leave the score, the list and the
    // callback alone: if the points were added here too, the total below would be 54 and not 47.
    EXPECT_FALSE(handler(Reply(1, next)).success);
    EXPECT_FALSE(given);
    EXPECT_TRUE(handler(Reply(0, next)).success);
    EXPECT_EQ(Glory::Integral(), 47);
    EXPECT_EQ(Chapters(), (std::vector{1, 2, 6, 4, 5}));
    EXPECT_EQ(given, Glory::TaskDataDict().at(6));
    // The index counts from one: chapter 6 stands at position 2 of the list and has index 3, the
    // place chapter 3 had.
    EXPECT_EQ(given->index, 3);
    EXPECT_EQ(given->State(), Received);
    player.Skip(31s);
    EXPECT_EQ(Glory::TaskDataDict().at(6)->State(), UnFinish);

    // The season ends with its popup, which closes the season's screens.
    UIMgr::ShowUI<GloryActivityLotteryUICtrl>();
    // The full hour runs past the end of the season, since more than a minute and a half of it has
    // been skipped already.
    player.Skip(1h);
    EXPECT_FALSE(Glory::IsOpen());
    player.WaitUntil(UIMgr::IsOpen<GloryActivityFinishUICtrl>);
    player.RunFor(1s);
    player.Shot("glory_season_over");
    player.Tap("GloryActivityFinishUI/confirmButton");
    EXPECT_FALSE(UIMgr::IsOpen<GloryActivityLotteryUICtrl>() || UIMgr::IsOpen<GloryActivityFinishUICtrl>());
  });
}

TEST(Seasons, GloryStepsAndRepliesFollowTheTierOwned) {
  World world{Veteran()};
  world.Play([](Player& player) {
    Glory::SetLevel(3);
    FillGlorySteps();
    EXPECT_EQ(Glory::CanReceiveTipCount(), 1);
    // Neither level 0 nor level 25 has a step on a track of 1 to 20. The handler has to leave the
    // track as it was, with one step to claim.
    Glory::SetLevel(0);
    Glory::EventOnLeveChangeHandler();
    Glory::SetLevel(25);  // beyond the track
    Glory::EventOnLeveChangeHandler();
    EXPECT_EQ(Glory::CanReceiveTipCount(), 1);
    Glory::SetLevel(3);

    // Without the advanced tier the request asks for step 3 alone. The advanced range is still
    // sent, but empty, with 0 at both ends.
    const auto general = Glory::RequestReceiveGloryReward({});
    EXPECT_EQ(general.normal().begin(), 3u);
    EXPECT_EQ(general.normal().end(), 3u);
    EXPECT_TRUE(general.has_glory());
    EXPECT_EQ(general.glory().begin() + general.glory().end(), 0u);

    int changes = 0;
    Glory::Event_GloryItemDataStateChanged.Add([&](const auto&) { ++changes; });
    Glory::SetIsAdvancedGlory(true);
    // One change is reported for each of the 20 steps, the locked ones included.
    EXPECT_EQ(changes, 20);
    // With the advanced tier steps 1 to 3 all have something to claim. Step 1 counts again because
    // only its general reward was taken.
    EXPECT_EQ(Glory::CanReceiveTipCount(), 3);
    const auto advanced = Glory::RequestReceiveGloryReward({});
    EXPECT_EQ(advanced.glory().begin(), 1u);
    EXPECT_EQ(advanced.glory().end(), 3u);
    // Claims everything up to the level reached: steps 1 and 3 are done and step 4 stays locked.
    Glory::ReceiveGloryReward();
    EXPECT_EQ(Glory::GloryDataDict().at(1)->State, GloryItemState::Received_AdvancedReward);
    EXPECT_EQ(Glory::GloryDataDict().at(3)->State, GloryItemState::Received_AdvancedReward);
    EXPECT_EQ(Glory::GloryDataDict().at(4)->State, GloryItemState::Lock);
    EXPECT_EQ(Glory::CurReceiveLevel(), 3);
    EXPECT_EQ(Glory::CanReceiveTipCount(), 0);

    // The handlers take what they need of their requests.
    const int diamonds = PlayerModel::GameData().Diamond();
    EXPECT_TRUE(
        Glory::InGloryIntegralChapterCallback(Glory::RequestInGloryIntegralChapter(kScoreChapter, 1, {}), {})(Reply(0))
            .success);
    // The same handler is given the request of a general chapter, which carries no price. Only the
    // call before it costs a diamond, so the balance falls by one and not by two.
    EXPECT_TRUE(
        Glory::InGloryIntegralChapterCallback(Glory::RequestInGloryGeneralChapter(1, {}), {})(Reply(0)).success);
    EXPECT_EQ(PlayerModel::GameData().Diamond(), diamonds - 1);
    network::GloryLevelCommonResponse times;
    times.set_scorelevelendtime(0);
    // A recognisable value: entering a general chapter must not overwrite it with the end time of
    // 0 in the reply, while buying time must. Only the purchase adds to the count.
    Glory::SetIntegarlChapterChallengeTime(77);
    EXPECT_TRUE(Glory::InGloryGeneralChapterCallback({})(Reply(0, times)).success);
    EXPECT_EQ(Glory::IntegarlChapterChallengeTime(), 77);
    EXPECT_TRUE(Glory::GloryChapterBuyTimeCallback({})(Reply(0, times)).success);
    EXPECT_EQ(Glory::IntegarlChapterChallengeTime(), 0);
    EXPECT_EQ(Glory::AddTimeCount(), 1);
    EXPECT_EQ(ChapterModel::State(), ChapterState::Running);
    player.ExpectError("请求荣耀关卡购买时间服务器反馈错误 Code : 1");
    // A refused purchase leaves the count at 1.
    EXPECT_FALSE(Glory::GloryChapterBuyTimeCallback({})(Reply(1, times)).success);
    EXPECT_EQ(Glory::AddTimeCount(), 1);

    // A draw shows each unit on its own, then grants the reward.
    network::CommonRewardResponse drawn;
    (*drawn.mutable_reward()->mutable_materialmap())[data::VariableDiamond] = 5;
    (*drawn.mutable_reward()->mutable_floating()->mutable_list())[100101] = 2;
    drawn.mutable_reward()->mutable_floating()->set_rarity(1);
    bool done = false;
    EXPECT_TRUE(Glory::GloryLotteryCallback([&] { done = true; })(Reply(0, drawn)).success);
    EXPECT_TRUE(done);
    // One diamond went on entering the chapter and the draw brings five, which leaves four more
    // than at the start.
    EXPECT_EQ(PlayerModel::GameData().Diamond(), diamonds + 4);
    player.RunFor(1s);
    player.Shot("glory_lottery_reward");

    // The debug menu's record: only for a chapter without one, and only with a task to draw.
    AddGloryTaskRecord(kScoreChapter, {kScoreTask});
    AddGloryTaskRecord(kScoreChapter, {kMergeSprout});
    AddGloryTaskRecord(8, {});
    EXPECT_EQ(Glory::TaskDataDict().size(), 1u);
    EXPECT_EQ(Glory::TaskDataDict().at(kScoreChapter)->taskId, kScoreTask);
    EXPECT_EQ(Glory::TaskDataDict().at(kScoreChapter)->index, 5);
  });
}

TEST(Seasons, EveryGloryScreenShowsItsRowsAndStates) {
  World world{Veteran()};
  world.Play([](Player& player) {
    LoadSeason(player);
    FillGlorySteps();

    const auto main = Open<GloryActivityMainUICtrl>(player, "glory_main");
    const auto& islands = main->View()->generalLandItemList;
    // An island's position is its chapter minus one. Running and finished tasks count as a task; a
    // waiting one, a row without a task id and a chapter without a row do not.
    EXPECT_TRUE(islands[0]->HaveTask() && islands[2]->HaveTask());
    EXPECT_FALSE(islands[1]->HaveTask() || islands[4]->HaveTask() || islands[5]->HaveTask());
    EXPECT_TRUE(islands[0]->moonCard->ActiveSelf() && islands[0]->taskTip->ActiveSelf());
    EXPECT_TRUE(islands[2]->finish->ActiveSelf() && !islands[2]->taskTip->ActiveSelf());

    // What a tap does depends on the state of the task: a waiting island shows a notice, a running
    // one opens its bubble on the map, and a finished one leads to the task window.
    player.Tap(islands[1]->itemButton->GetNode());
    player.RunFor(500ms);
    EXPECT_TRUE(IsShown("No task on this island right now"));
    player.Tap(islands[0]->itemButton->GetNode());
    player.RunFor(600ms);
    EXPECT_TRUE(main->View()->chapterDetailComponent->GetNode().ActiveSelf());
    player.Shot("glory_main_bubble");
    ExpectNoDialogText();
    player.Tap("GloryActivityMainUI/bgButton");
    EXPECT_FALSE(main->View()->chapterDetailComponent->GetNode().ActiveSelf());

    player.Tap(islands[2]->itemButton->GetNode());
    player.WaitUntil(UIMgr::IsOpen<GloryActivityTaskUICtrl>);
    player.RunFor(1s);
    player.Shot("glory_tasks");
    EXPECT_TRUE(IsShown("Glory Tasks") && IsShown("A new task arrives in"));
    ExpectNoDialogText();
    player.Tap("GloryActivityTaskUI/closeButton");
    player.RunFor(600ms);
    EXPECT_FALSE(UIMgr::IsOpen<GloryActivityTaskUICtrl>());

    player.Tap(main->View()->integralLandItem->itemButton->GetNode());
    player.WaitUntil(UIMgr::IsOpen<GloryActivityIntegralChapterDetailUICtrl>);
    player.RunFor(600ms);
    EXPECT_TRUE(IsShown("1") && !player.CanTap("ticketStartButton"));
    player.Shot("glory_score_chapter");
    player.Tap("GloryActivityIntegralChapterDetailUI/closeButton");

    player.Tap("gloryRewardButton");
    player.RunFor(1s);
    player.Shot("glory_rewards");
    EXPECT_TRUE(IsShown("Glory Rewards") && IsShown("Unlock advanced"));
    ExpectNoDialogText();
    const auto rewards = UIMgr::GetUI<GloryActivityGloryRewardUICtrl>();
    EXPECT_EQ((*rewards->GetCurrentNeedShowReward(57))->level, 10);
    EXPECT_EQ((*rewards->GetCurrentNeedShowReward(3))->level, 5);
    EXPECT_EQ((*rewards->GetCurrentNeedShowReward(49))->level, 20);  // clamped to the last but one step
    player.Tap("buyGloryButton");
    player.RunFor(1s);
    player.Shot("glory_buy");
    player.Tap("GloryActivityGloryBuyUI/buyButton");
    player.RunFor(600ms);
    EXPECT_TRUE(Glory::IsAdvancedGlory());
    // Once the advanced tier is owned, its purchase button can no longer be reached.
    EXPECT_FALSE(player.CanTap("buyGloryButton"));
    player.Tap("receiveRewardButton");
    player.Tap("GloryActivityGloryRewardUI/closeButton");
    player.RunFor(600ms);

    player.Tap("lotteryButton");
    player.RunFor(1500ms);
    player.Shot("glory_lottery");
    // The language changes while the lottery is open, so its texts have to be replaced in place,
    // within 100ms.
    SpeakChinese();
    player.RunFor(100ms);
    player.Shot("glory_lottery_chinese");
    EXPECT_TRUE(IsShown("单抽") && IsShown("十次抽取，必得稀有以上"));
    // The language is shared by all screens, so it is put back before the journey goes on.
    L10Mgr::SetCurrentLanguage(TableDataMgr::GetSingleLanguageTableData(TableDataMgr::LanGuageID_EN));
    TextExpansion::ChangeTextLanguage();
    player.Tap("helpButton");
    player.RunFor(500ms);
    EXPECT_TRUE(IsShown("5%") && IsShown("35%"));
    player.Shot("glory_lottery_odds");
    // The panel with the odds closes by itself, without a tap, and after 4s its texts are out of
    // reach.
    player.Skip(4s);
    EXPECT_FALSE(player.CanTap("GradeSText"));
    UIMgr::HideUI<GloryActivityLotteryUICtrl>();

    player.Tap("GloryActivityMainUI/closeButton");
    EXPECT_FALSE(UIMgr::IsOpen<GloryActivityMainUICtrl>());
  });
}

TEST(Seasons, TheMapOfIslandsHidesTheCampOnAWideScreen) {
  World world{Veteran()};
  world.Play([](Player& player) {
    LoadSeason(player);
    // The wide size is set before the screen opens, and one step lets the game take it up.
    Screen::SetSize(1800, 750);
    player.Step();
    Open<GloryActivityMainUICtrl>(player, "glory_main_wide");
    // Beyond the islands' own box the sea still takes the taps: the camp's buttons behind it are out of reach.
    EXPECT_FALSE(player.CanTap("BaseCampUI/lotteryButton"));
    EXPECT_FALSE(player.CanTap("BaseCampUI/avatarButton"));
    // Shows that taps still reach the season's own buttons, so the two checks above do not pass
    // merely because everything is blocked.
    EXPECT_TRUE(player.CanTap("GloryActivityMainUI/lotteryButton"));
  });
}

TEST(Seasons, GloryChapterScreensCountDownAndAskBeforeLeaving) {
  World world{Veteran()};
  world.Play([](Player& player) {
    // On a chapter's island these screens take the place of the chapter's own heads-up screen.
    GameMgr::InChapterState(1, ChapterType::General);
    // The chapter's own screen has to be up before it can be hidden. If it were hidden too early,
    // it could still open over the season's screen.
    player.WaitUntil([&] { return player.CanTap("ChapterGeneralSceneUI/exitButton"); });
    UIMgr::HideUI<ChapterGeneralSceneUICtrl>();
    GameMgr::SetMapIndex(kScoreChapter);  // as in the season's chapter
    // The task goes in with its goal already met, under the current map index and before the
    // screen opens. That is what brings up the window for a completed task along with the screen.
    ChapterModel::TaskDataDict()[GameMgr::MapIndex()] = MakeRef<TaskData>(kPickFlowers, 0, 2);
    const auto general = Open<GloryActivityGeneralChapterUICtrl>(player, "glory_chapter");
    EXPECT_FALSE(UIMgr::IsOpen<BaseCampUICtrl>() || UIMgr::IsOpen<ChapterGeneralSceneUICtrl>());
    EXPECT_TRUE(UIMgr::IsOpen<GloryActivityGeneralChapterTaskCompleteUICtrl>());
    player.Shot("glory_chapter_task_done");
    player.Tap("GloryActivityGeneralChapterTaskCompleteUI/cancelButton");
    EXPECT_TRUE(UIMgr::IsOpen<GloryActivityGeneralChapterTaskCompleteUICtrl>());  // no reply ends it
    UIMgr::HideUI<GloryActivityGeneralChapterTaskCompleteUICtrl>();

    // The first tap and the second undo each other, so the details are hidden again at the end.
    player.Tap("GloryActivityGeneralChapterUI/taskButton");
    player.RunFor(2s);
    player.Tap("GloryActivityGeneralChapterUI/taskButton");
    player.RunFor(1500ms);
    EXPECT_FALSE(general->View()->taskDetailSceneObject->ActiveSelf());
    EXPECT_FALSE(general->View()->shopButton->ActiveSelf());
    player.Tap("GloryActivityGeneralChapterUI/exitButton");
    player.RunFor(600ms);
    player.Shot("glory_chapter_exit");
    EXPECT_TRUE(IsShown("Leave the chapter?"));
    ExpectNoDialogText();
    player.Tap("GloryActivityChapterExitConfirmUI/confirmButton");
    // After one tap the button is locked, so a second tap cannot send another request while the
    // reply is awaited.
    EXPECT_FALSE(UIMgr::GetUI<GloryActivityChapterExitConfirmUICtrl>()->View()->confirmButton->Interactable());
    UIMgr::HideUI<GloryActivityChapterExitConfirmUICtrl>();
    UIMgr::HideUI<GloryActivityGeneralChapterUICtrl>();

    // In the running state the count has to stand still at 3, however long the screen is open.
    ChapterModel::SetState(ChapterState::Running);
    const auto score = Open<GloryActivityIntegralChapterUICtrl>(player, "glory_score_countdown");
    const auto countDown = [&] { return score->View()->countDownText->Text(); };
    EXPECT_EQ(countDown(), "3");
    player.RunFor(2s);
    EXPECT_EQ(countDown(), "3");  // it waits for the countdown state
    ChapterModel::SetCurrentType(kScoreChapterType);
    ChapterModel::SetState(ChapterState::CountDown);
    // Slightly more than a second, so that the rounding to whole frames does not put the check
    // just before the tick. Three such waits take the count from 3 to 2 to 1 and then into the
    // running state.
    player.RunFor(1020ms);
    EXPECT_EQ(countDown(), "2");
    player.RunFor(1020ms);
    EXPECT_EQ(countDown(), "1");
    player.RunFor(1020ms);
    EXPECT_EQ(ChapterModel::State(), ChapterState::Running);
    EXPECT_FALSE(score->View()->countDownTran->ActiveSelf());

    Open<GloryActivityIntegralChapterOverUICtrl>(player, "glory_score_over");
    // Time that costs nothing says "Free" on its button, in the price's place.
    EXPECT_TRUE(player.Find("GloryActivityIntegralChapterOverUI/freeText"));
    EXPECT_FALSE(player.Find("GloryActivityIntegralChapterOverUI/buyButtonText"));  // only shown ones are found
    // No reply comes to this purchase, so the window has to stay open.
    player.Tap("GloryActivityIntegralChapterOverUI/buyButton");
    EXPECT_TRUE(UIMgr::IsOpen<GloryActivityIntegralChapterOverUICtrl>());
    UIMgr::HideUI<GloryActivityIntegralChapterOverUICtrl>();
    UIMgr::HideUI<GloryActivityIntegralChapterUICtrl>();
  });
}

/// Month 1's steps of the table, with daily tasks and two stages.
void FillPass() {
  // The level is set before the steps are read from the table, and steps 1 to 3 then come out
  // claimable.
  Daily::SetLevel(3);
  Daily::GloryTableDataInit();
  // Group 0 holds the daily tasks and groups 1 and 2 the stages. The keys run on from 1 to 5
  // across the groups.
  auto& groups = Daily::DailyGloryTaskDict();
  groups[0].Add(1, MakeRef<TaskData>(kMergeSprout, 0, 1));
  groups[0].Add(2, MakeRef<TaskData>(kHealLand, 0, 1));
  groups[1].Add(3, MakeRef<TaskData>(kMergeTulip));
  groups[2].Add(4, MakeRef<TaskData>(kPickFlowers, 0, 2));
  groups[2].Add(5, MakeRef<TaskData>(kScoreTask, 0, 3));
}

TEST(Seasons, TheDailyGloryPassClimbsClaimsAndShowsItsPages) {
  World world{Veteran()};
  world.Play([](Player& player) {
    FillPass();
    EXPECT_EQ(Daily::GloryMaxLevel(), 20);
    EXPECT_EQ(Daily::GloryDataDict().size(), 20u);
    EXPECT_EQ(Daily::CanReceiveTipCount(), 3);

    int levels = 0, additions = 0;
    Daily::Event_DailyGloryLevelChanged.Add([&] { ++levels; });
    Daily::Event_DailyGloryIntegralValueChanged.Add([&] { ++additions; });
    // The points cross three levels at once, from 3 to 6, with 30 left over. The level event fires
    // once for each level gained, while the points event fires once for the whole addition.
    Daily::AddIntegral(330);
    EXPECT_EQ(levels, 3);
    EXPECT_EQ(additions, 1);
    EXPECT_EQ(Daily::Level(), 6);
    EXPECT_EQ(Daily::Integral(), 30);
    EXPECT_EQ(Daily::CanReceiveTipCount(), 6);

    const auto window = Open<DailyGloryActivityUICtrl>(player, "daily_glory_tasks");
    EXPECT_TRUE(window->IsTask());
    EXPECT_EQ(window->TaskInterface()->scrollView->Content()->SizeDelta().x, 3 * 480 + 840 - 1);
    player.Tap("gloryTabButton");
    EXPECT_FALSE(window->IsTask());
    EXPECT_TRUE(window->TaskInterface()->GetNode().ActiveSelf());  // the tabs change only their look
    player.Shot("daily_glory_tab");
    const auto tabText = [&](std::string_view tab) { return player.Find(tab)->GetComponent<Label>()->Text(); };
    EXPECT_NE(tabText("taskTabButtonText"), tabText("gloryTabButtonText"));
    // A tap on the tab that is already chosen switches back to the other one.
    player.Tap("gloryTabButton");
    EXPECT_TRUE(window->IsTask());

    // Nothing in the game shows the glory page, so the journey does.
    window->TaskInterface()->Hide();
    window->GloryInterface()->Show();
    player.RunFor(1s);
    EXPECT_TRUE(window->GloryInterface()->CurRewardShowData());
    player.Shot("daily_glory_track");
    // Here all six steps reached are still open, so the range is 1 to 6. The advanced range ends
    // at 0 until that tier is bought.
    const auto claim = Daily::RequestReceiveGloryReward({});
    EXPECT_EQ(claim.normal().begin(), 1u);
    EXPECT_EQ(claim.normal().end(), 6u);
    EXPECT_EQ(claim.glory().end(), 0u);

    player.Tap("DailyGloryActivityUI/buyGloryButton");
    player.RunFor(1s);
    // The purchase window is the one the glory season uses, but opened from here it must unlock
    // the daily pass.
    player.Tap("GloryActivityGloryBuyUI/buyButton");
    player.RunFor(600ms);
    EXPECT_TRUE(Daily::IsAdvancedGlory());
    // A step counts once however many rewards it has open, so the purchase leaves the number at 6.
    EXPECT_EQ(Daily::CanReceiveTipCount(), 6);
    Daily::ReceiveGloryReward();
    EXPECT_EQ(Daily::GloryDataDict().at(6)->State, GloryItemState::Received_AdvancedReward);
    EXPECT_EQ(Daily::CurReceiveLevel(), 6);
    player.RunFor(500ms);
    player.Shot("daily_glory_claimed");
    // Everything was claimed just above, so the button answers with a notice.
    player.Tap("DailyGloryActivityUI/receiveRewardButton");
    player.RunFor(300ms);
    EXPECT_TRUE(IsShown("Nothing to claim yet"));

    SpeakChinese();
    player.RunFor(2s);
    player.Shot("daily_glory_chinese");
    EXPECT_TRUE(IsShown("高级通行证可额外获得"));  // the milestone's note follows the language too

    // The task set takes the login data's tasks by chain, and counts those that can be claimed.
    network::GetLoginDataResponse login;
    auto& tasks = *login.mutable_game()->mutable_task()->mutable_task();
    tasks[kMergeSprout].set_progress(1);
    tasks[kPickFlowers].set_progress(1);
    tasks[99001].set_progress(1);
    // A task id without a table row is reported and left out; the known tasks of the same login
    // data are still taken.
    player.ExpectError("The task 99001 has no row");
    Daily::TaskHelper().TaskDataInit(login);
    EXPECT_EQ(Daily::TaskHelper().taskDataDict.Keys(), (std::vector{1}));
    // Both known tasks have a progress of 1. That meets the goal of kMergeSprout but is one short
    // for kPickFlowers, so one can be claimed.
    EXPECT_EQ(Daily::TaskFinishCount(), 1);
    player.ExpectError("任务数据为Null");
    // Login data without tasks logs an error and empties the set, so the tasks of the login before
    // do not linger.
    Daily::TaskHelper().TaskDataInit(network::GetLoginDataResponse{});
    EXPECT_TRUE(Daily::TaskHelper().taskDataDict.empty());
  });
}

}  // namespace
