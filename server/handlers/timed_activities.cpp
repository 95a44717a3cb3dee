// The lucky tree, the festival and the hatching party. All three are always open, from week to week.
#include <fmt/format.h>

#include "server/camp/camp.h"
#include "server/core/weighted.h"
#include "server/feature.h"

namespace {

constexpr int kFestivalId = 1;
constexpr int kFestivalDayLimit = 20;
constexpr int kCoinsForFirstLevel = 2;
// Each level is worth four times the one below: 2, 8, 32 coins for levels 1, 2 and 3.
constexpr int kCoinsFactorPerLevel = 4;
constexpr data::Variable kFestivalCoin = data::VariableFestivalActivityCoin;
// Paid for each hatching stage, and also the source of the family number from which
// BuyHatchingGoods builds its creature ids.
constexpr int kHatchingReward = 520102;
constexpr int kIdsPerFamily = 100;
/// The level of a creature that has just hatched from its egg.
constexpr int kHatchedLevel = 2;
/// By task, the hatchings that the server has counted since it kept count of the creatures that come to the camp.
constexpr char kHatchesCounted[] = "hatching reports counted";

network::CommonRewardResponse Pay(const User& user, const std::vector<Article>& items) {
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant(items);
  return reply;
}

network::GetActivitySummaryDataResponse GetSummary(User&) {
  network::GetActivitySummaryDataResponse reply;
  // The return type is spelled out because a lambda would otherwise return a copy, and what the
  // callers set on it would never reach the reply.
  const auto open = [&](data::ActivityType type) -> data::ActivitySummaryData& {
    data::ActivitySummaryData& summary = *reply.add_openlist();
    summary.set_type(type);
    // Worked out anew at each request, so the end moves on by itself when a new week begins.
    summary.set_endtime(ServerTime::EndOfWeek());
    return summary;
  };
  open(data::ActivityTypeLuckyTree);
  open(data::ActivityTypeMerge).mutable_mergeegg()->set_rewardmonsterid(kHatchingReward);
  data::FestivalActivityConfig& festival = *open(data::ActivityTypeFestival).mutable_festival();
  festival.set_festivalid(kFestivalId);
  festival.set_mergeextranum(kFestivalDayLimit);
  return reply;
}

// The lucky tree

auto& TreeTasks(const User& user) { return *user.Record<server::LuckyTreeSaveData>().mutable_list(); }

network::GetLuckyTreeTaskResponse GetTreeTasks(User& user) {
  network::GetLuckyTreeTaskResponse reply;
  *reply.mutable_task() = TreeTasks(user);
  return reply;
}

network::GetLuckyTreeTaskResponse CreateTreeTasks(User& user, const network::CreateLuckyTreeTaskEvent& event) {
  // The list can be filled once; while it holds any task, a further request is refused. A request
  // of nothing but zeros adds no task and so leaves the way open for another.
  Require(TreeTasks(user).empty(), network::StatusAlreadyReceived);
  Require(event.tasklist_size() <= ConstValue(GameConst::kLuckyTreeTaskCount), network::StatusTaskIdError);
  for (const int id : event.tasklist()) {
    if (id == 0) continue;  // a pick that found no row the player may be given
    const auto row = TableDataMgr::TryGetSingleLuckyTreeTaskTableData(id);
    Require(row, network::StatusTaskIdNotExist);
    // The client picks the tasks, but the server draws the rewards. Rows of another type weigh 0,
    // so the draw falls among those that match the task's type, in proportion to their weights.
    const auto reward = DrawByWeight(TableDataMgr::GetAllLuckyTreeRewardTableData(), [&](const auto& candidate) {
      return candidate.rewardType == row->taskType ? candidate.weight : 0;
    });
    data::LuckyTreeItem& task = *TreeTasks(user).Add();
    task.set_taskid(id);
    // The reward is fixed now, so the player sees it beforehand and FinishTreeTask pays this very
    // row.
    task.set_rewardid(reward->id);
  }
  return GetTreeTasks(user);
}

network::CommonRewardResponse FinishTreeTask(User& user, const network::FinishLuckyTreeTaskEvent& event) {
  Require(std::cmp_less(event.index(), TreeTasks(user).size()), network::StatusTaskIdNotExist);
  data::LuckyTreeItem& task = TreeTasks(user)[event.index()];
  Require(!task.finish(), network::StatusAlreadyReceived);
  const Article need = *TableDataMgr::GetSingleLuckyTreeTaskTableData(task.taskid())->needItem;
  // Each entry stands for one object, so a task that needs 3 takes a list of exactly 3, all with
  // the needed id.
  Require(event.removelist_size() == need.count, network::StatusActivityStageError);
  for (const data::CoordinateData& object : event.removelist()) {
    Require(std::cmp_equal(object.id(), need.id), network::StatusActivityStageError);
    Camp::Lift(user, object);
  }
  task.set_finish(true);
  return Pay(user, {*TableDataMgr::GetSingleLuckyTreeRewardTableData(task.rewardid())->rewardItem});
}

// The festival

auto& FestivalPurchases(const User& user) {
  return *user.Record<server::FestivalSaveData>().mutable_data()->mutable_shopmap();
}

/// 0 for an object that is not the festival's.
uint32_t CoinsFor(const MapObjectTableData& object) {
  if (object.objectType != TableDataMgr::GetSingleSpecialFestivalTableData(kFestivalId)->activityObjectType) return 0;
  // pow works in floating point, and rounding keeps a result just below a whole number from losing
  // a coin. Level 3 gives 2 * 4^2 = 32.
  return kCoinsForFirstLevel * std::lround(std::pow(kCoinsFactorPerLevel, object.level - 1));
}

network::FestivalGetDataResponse GetFestival(User& user) {
  network::FestivalGetDataResponse reply;
  data::FestivalData& festival = *reply.mutable_data();
  festival.set_festivalid(kFestivalId);
  festival.set_currency(user.Amount(kFestivalCoin));
  festival.set_nextrefreshtime(ServerTime::EndOfDay());
  for (const auto& object : TableDataMgr::GetAllMapObjectTableData()) {
    // A value of 0 marks an object outside the festival, which is left out of the map.
    if (const uint32_t coins = CoinsFor(*object)) (*festival.mutable_exchangemap())[object->id] = coins;
  }
  for (const auto& goods : TableDataMgr::GetAllShopTableData()) {
    // The lookup adds an empty entry for goods never bought, so the client gets every festival
    // item, with a purchase count of 0 where there is none.
    if (goods->currency == kFestivalCoin) (*festival.mutable_shopmap())[goods->id] = FestivalPurchases(user)[goods->id];
  }
  return reply;
}

void ExchangeFestivalObjects(User& user, const network::FestivalExchangeEvent& event) {
  uint32_t coins = 0;
  for (const data::CoordinateData& object : event.list()) {
    coins += CoinsFor(Camp::RowOf(object.id()));
    Camp::Lift(user, object);
  }
  // The coins are reckoned from the server's own table, and the client's figure must agree: two
  // objects of level 1 and one of level 2 make 2 + 2 + 8 = 12. An empty list is refused too, as it
  // is worth nothing.
  Require(coins > 0 && coins == event.count(), network::StatusFestivalExchangeCountErr);
  user.Add(kFestivalCoin, coins);
}

network::CommonRewardResponse BuyFestivalGoods(User& user, const network::FestivalBuyItemEvent& event) {
  const auto goods = TableDataMgr::TryGetSingleShopTableData(event.id());
  // The event's count is the price that the client showed, not a quantity: each request buys the
  // goods once.
  Require(goods && goods->currency == kFestivalCoin && std::cmp_equal(event.count(), goods->price),
          network::StatusFestivalPriceErr);
  // A reference into the stored map, so raising the count below is all that is needed to record
  // the purchase.
  data::FestivalShopGoods& bought = FestivalPurchases(user)[event.id()];
  Require(std::cmp_less(bought.purchasedcount(), goods->buyLimit), network::StatusFestivalBuyItemExceedLimit);
  Require(user.Amount(kFestivalCoin) >= goods->price, network::StatusFestivalLessCurrency);
  user.Spend(kFestivalCoin, goods->price);
  bought.set_purchasedcount(bought.purchasedcount() + 1);
  return Pay(user, {*goods->index});
}

// The hatching party

struct HatchingTask {
  // Joins a task's table row with the player's stored state for it, which StateOf adds on first
  // use. The handlers below can thus treat a task never touched before like any other, with
  // progress and stages at 0.
  HatchingTask(const User& user, uint32_t id)
      : row(TableDataMgr::TryGetSingleMergeEggActivityTableData(id)), state(StateOf(user, id)) {
    Require(row, network::StatusTaskIdNotExist);
  }

  static data::MergeEggItem& StateOf(const User& user, uint32_t id) {
    auto& tasks = *user.Record<server::MergeEggSaveData>().mutable_list();
    if (const auto found = std::ranges::find(tasks, id, &data::MergeEggItem::taskid); found != tasks.end())
      return *found;
    data::MergeEggItem& added = *tasks.Add();
    added.set_taskid(id);
    return added;
  }

  // The stage is the number of rewards already claimed, so with three thresholds the task is
  // complete at 3. Only then does BuyHatchingGoods sell anything.
  bool IsComplete() const { return state.receivingstage() >= row->needNum.size(); }

  Ref<const MergeEggActivityTableData> row;
  // Refers to the entry in the player's record, so changes made through it are stored, even where
  // the HatchingTask itself is const.
  data::MergeEggItem& state;
};

network::GetMergeEggDataEventResponse GetHatching(User& user) {
  network::GetMergeEggDataEventResponse reply;
  *reply.mutable_list() = user.Record<server::MergeEggSaveData>().list();
  reply.set_endtime(ServerTime::EndOfWeek());
  return reply;
}

/// Each report is one creature of the level and the rarity that the task counts come to the camp, as the game counts
/// each that joins it. One creature counts once for each task, so a task takes no more reports than the server has
/// seen creatures come since it kept count; the progress that a task held before then stays and is no bound.
void ReportHatching(User& user, const network::ReportMergeEggDataEvent& event) {
  for (const network::ReportMergeEggDataItem& item : event.list()) {
    const HatchingTask task(user, item.taskid());
    const auto monster = TableDataMgr::TryGetSingleMapObjectTableData(static_cast<int>(item.monsterid()));
    // A count of exactly 1 makes each item stand for one creature, which keeps "counted" in step
    // with the reports. The null check must stay ahead of the reads of the row.
    Require(item.count() == 1 && monster && Camp::IsMonster(*monster) && monster->level == kHatchedLevel &&
                monster->rarity == task.row->quality,
            network::StatusActivityStageError);
    // Kept for each player and task, apart from the progress, which may include older hatchings.
    int64_t& counted = Store::Number(kHatchesCounted, fmt::format("{}:{}", user.Id(), item.taskid()));
    // Strictly less, as this report is not yet counted: with 3 creatures come and 2 counted, one
    // more passes and the next is refused. Items in the same event count against each other as
    // well.
    Require(counted < Camp::CreaturesJoined(user, monster->rarity, kHatchedLevel), network::StatusActivityStageError);
    ++counted;
    task.state.set_progress(task.state.progress() + item.count());
  }
}

network::CommonRewardResponse ClaimHatchingStage(User& user, const network::GetMergeEggRewardEvent& event) {
  const HatchingTask task(user, event.taskid());
  const uint32_t phase = task.state.receivingstage();
  // Stages are claimed one at a time and in order: after stage 1, only stage 2 is taken, and it
  // needs needNum[1]. IsComplete comes first because "phase" would otherwise point past the end of
  // needNum. Progress is not used up by a claim, so the thresholds are totals from the start.
  Require(!task.IsComplete() && event.stage() == phase + 1 &&
              std::cmp_greater_equal(task.state.progress(), task.row->needNum[phase]),
          network::StatusActivityStageError);
  task.state.set_receivingstage(event.stage());
  // "phase" is a copy from before the stage was raised, so it still points at the reward of the
  // stage just claimed.
  return Pay(user, {{kHatchingReward, task.row->rewardNum[phase]}});
}

network::CommonRewardResponse BuyHatchingGoods(User& user, const network::BuyMergeEggItemEvent& event) {
  const HatchingTask task(user, event.taskid());
  Require(task.IsComplete(), network::StatusActivityStageError);
  Require(std::cmp_less(task.state.curbuycount(), task.row->buyLimit), network::StatusPurchaseCountLimit);
  task.state.set_curbuycount(task.state.curbuycount() + 1);
  // Dividing and multiplying by 100 drops the last two digits, and the goods' level takes their
  // place: 520102 becomes 520100, and level 3 gives 520103.
  const int monster = kHatchingReward / kIdsPerFamily * kIdsPerFamily + task.row->goodsLevel;
  // The price goes in as a negative count, so the payment and the creatures reach Grant in one
  // call and the reply shows both.
  return Pay(user, {{data::VariableDiamond, -task.row->price}, {monster, task.row->number}});
}

}  // namespace

SERVER_FEATURE(TimedActivities) {
  OnCommand(cmd::ManageCmdGetActivityData, GetSummary);
  OnCommand(cmd::LuckyTreeCmdGetTask, GetTreeTasks);
  OnCommand(cmd::LuckyTreeCmdCreateTask, CreateTreeTasks);
  OnCommand(cmd::LuckyTreeCmdFinishTask, FinishTreeTask);
  OnCommand(cmd::FestivalCmdGetData, GetFestival);
  OnCommand(cmd::FestivalCmdExchange, ExchangeFestivalObjects);
  OnCommand(cmd::FestivalCmdBuyItem, BuyFestivalGoods);
  OnCommand(cmd::MergeEggCmdGetData, GetHatching);
  OnCommand(cmd::MergeEggCmdReport, ReportHatching);
  OnCommand(cmd::MergeEggCmdGetReward, ClaimHatchingStage);
  OnCommand(cmd::MergeEggCmdBuyItem, BuyHatchingGoods);
}
