/*
 * Tracks the player's progress in the hatching activity, with one entry for each table row. When
 * the activity refreshes as open, the entries are rebuilt and the server is asked for their
 * counters. A suitable monster is then reported, and claims and purchases are requested, each by
 * task id. The local counters move when the server replies, not when the request leaves.
 */
#include "game/activities/merge_activity_model.h"

#include "game/activities/activity_model.h"
#include "game/activities/activity_rewards.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace MergeActivityModel {
namespace {

constexpr int kIdsPerFamily = 100;

std::vector<Ref<MergeActivityItemData>> activityDatas;

// Replies are matched by id rather than by a kept pointer, since a refresh may have rebuilt the
// entries in the meantime. An id without an entry changes nothing.
void ChangeEntry(int taskId, const std::function<void(MergeActivityItemData&)>& change) {
  for (const auto& entry : activityDatas) {
    if (entry->TableData->id == taskId) change(*entry);
  }
}

void Load(const network::GetMergeEggDataEventResponse& reply) {
  for (const data::MergeEggItem& item : reply.list()) {
    ChangeEntry(item.taskid(), [&](MergeActivityItemData& entry) {
      entry.currentCount = item.progress();
      entry.receivedPhase = item.receivingstage();
      entry.buyPhase = item.curbuycount();
    });
  }
}

void OnActivityRefresh(const Ref<ActivityBaseData>& activity) {
  if (!activity->IsOpenAs(data::ActivityTypeMerge)) return;
  // The new entries start with counters of zero, and hold them until Load has the server's
  // numbers.
  activityDatas.clear();
  for (const auto& row : TableDataMgr::GetAllMergeEggActivityTableData()) {
    const auto entry = MakeRef<MergeActivityItemData>();
    entry->TableData = row;
    entry->RewardId = activity->ServerActivityData().mergeegg().rewardmonsterid();
    // The integer division drops the last two digits of the id, and the row's level takes their
    // place: reward 30512 with a goods level of 5 sells 30505.
    entry->CommodityId = entry->RewardId / kIdsPerFamily * kIdsPerFamily + row->goodsLevel;
    activityDatas.push_back(entry);
  }
  GameMgr::GameNetMgr().Send(cmd::MergeEggCmdGetData, OnReply<network::GetMergeEggDataEventResponse>(Load));
}

void Report(int monsterId, int taskId) {
  network::ReportMergeEggDataEvent event;
  network::ReportMergeEggDataItem& item = *event.add_list();
  item.set_monsterid(monsterId);
  item.set_taskid(taskId);
  item.set_count(1);
  // The count rises by one per accepted report, in step with the count of 1 that was sent.
  GameMgr::GameNetMgr().Send(cmd::MergeEggCmdReport, event, OnReply([taskId] {
                               ChangeEntry(taskId, [](MergeActivityItemData& entry) {
                                 ++entry.currentCount;
                                 entry.Event_OnCurrentCountChanged.Raise();
                               });
                             }));
}

void ReceiveMergeActivityReward(int taskId) {
  ChangeEntry(taskId, [](MergeActivityItemData& entry) { ++entry.receivedPhase; });
}

void BuyMergeActivityCommodity(int taskId) {
  ChangeEntry(taskId, [](MergeActivityItemData& entry) { ++entry.buyPhase; });
}

// Shared path of claims and purchases; `book` advances the counter that belongs to the request. It
// runs before onPaid, so that a redraw from there sees the new phase or stock. The result tells
// only whether the request was sent, not whether the server granted it.
template <class Request>
bool AskForReward(int command, const Request& event, void (*book)(int taskId), Action onPaid) {
  const auto pay = [taskId = event.taskid(), book, onPaid](const network::CommonRewardResponse& reply) {
    ReceiveAndShowReward(reply.reward());
    book(taskId);
    onPaid();
  };
  return GameMgr::GameNetMgr().Send(command, event, OnReply<network::CommonRewardResponse>(pay)) != NetMgr::kNotSent;
}

}  // namespace

const std::vector<Ref<MergeActivityItemData>>& ActivityDatas() { return activityDatas; }

void TryCompleteMergeActivity(const Ref<MapObjectGameData>& data) {
  const MapObjectTableData& monster = *data->basicTableData;
  if (monster.level != NeedMonster_Level || !ActivityModel::IsOpen(data::ActivityTypeMerge)) return;
  for (const auto& entry : activityDatas) {
    // CompletedTask looks at the claimed phases, not at the count. Monsters therefore still count
    // beyond a phase's target, towards the next one, until the last phase has been claimed.
    // Several entries of the same quality each get a report.
    if (entry->TableData->quality == monster.rarity && !entry->CompletedTask())
      Report(monster.id, entry->TableData->id);
  }
}

bool RequestReward(const MergeActivityItemData& entry, Action onPaid) {
  if (!entry.CanReceive()) return false;
  network::GetMergeEggRewardEvent event;
  event.set_taskid(entry.TableData->id);
  // Stages are sent counting from 1, while receivedPhase is the number already claimed: with none
  // claimed, stage 1 is asked for.
  event.set_stage(entry.receivedPhase + 1);
  return AskForReward(cmd::MergeEggCmdGetReward, event, ReceiveMergeActivityReward, std::move(onPaid));
}

bool RequestCommodity(const MergeActivityItemData& entry, Action onPaid) {
  // The stock is tested first, so a sold-out offer does not reach the check of the diamonds.
  if (entry.GoodsLeft() <= 0 || !CheckCanPay({data::VariableDiamond, entry.TableData->price})) return false;
  network::BuyMergeEggItemEvent event;
  event.set_taskid(entry.TableData->id);
  event.set_diamond(entry.TableData->price);
  // The reward holds the price, as a negative amount.
  return AskForReward(cmd::MergeEggCmdBuyItem, event, BuyMergeActivityCommodity, std::move(onPaid));
}

}  // namespace MergeActivityModel

void RegisterMergeActivityModel() {
  ModelMgr::RegisterModel(
      {.Initialize = [] { ActivityModel::Event_ActivityDataRefresh.Add(MergeActivityModel::OnActivityRefresh); }});
}
