/*
 * Holds the claim state of each pass row and the count of claims waiting. The rows are rebuilt
 * from the table and the server's claimed level on loading and on manual reconnection; level-ups
 * then open further rows. A claim changes the rows first and asks the server afterwards, and the
 * reply brings the rewards and the claimed level. State changes are raised as events, which the
 * row widgets use to redraw.
 */
#include "game/activities/level_glory_model.h"

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/activities/activity_rewards.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/shop/gift_ui_model.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

// Two separate checks let one call take both steps: for a pass owner a `CanReceive` row with one
// free and two paid rewards adds three articles. Without the pass it stops after the free one, and
// the paid ones can follow in a later call.
void LevelGloryItemData::GetRewardData(std::vector<Article>& rewards) {
  if (state == GloryItemState::CanReceive) {
    state = GloryItemState::Received_GeneralReward;
    if (tableData->freeReward) rewards.push_back(*tableData->freeReward);
  }
  if (state == GloryItemState::Received_GeneralReward && LevelGloryModel::IsAdvancedGlory()) {
    state = GloryItemState::Received_AdvancedReward;
    rewards.insert(rewards.end(), tableData->rechargeReward.begin(), tableData->rechargeReward.end());
  }
}

namespace LevelGloryModel {
namespace {

constexpr TextId kEntryName{225000008};

OrderedMap<int, Ref<LevelGloryItemData>> levelGloryDataDict;
GloryType gloryType = GloryType::Advanced;
int curReceiveLevel = LevelGloryStartLevel;
int levelGloryMaxLevel = 0;
int canReceiveTipCount = 0;

void SetCanReceiveTipCount(int count) {
  canReceiveTipCount = count;
  Event_CanReceiveGloryRewardCountChange.Raise(count);
}

int HighestLevelReached() { return std::min(PlayerModel::GameData().Level(), levelGloryMaxLevel); }

void AnnounceAllRows() {
  for (const auto& row : LeveGloryDataList()) Event_LevelGloryItemDataStateChange.Raise(row);
}

// A jump of several levels can open several rows, and the count is announced once for each.
void OpenReachedRows() {
  for (const auto& row : LeveGloryDataList()) {
    if (row->state != GloryItemState::Lock || row->tableData->unlockLevel > PlayerModel::GameData().Level()) continue;
    row->state = GloryItemState::CanReceive;
    SetCanReceiveTipCount(canReceiveTipCount + 1);
    Event_LevelGloryItemDataStateChange.Raise(row);
  }
}

void LevelGloryInit() {
  levelGloryDataDict.clear();
  canReceiveTipCount = 0;
  const GloryItemState received =
      IsAdvancedGlory() ? GloryItemState::Received_AdvancedReward : GloryItemState::Received_GeneralReward;
  for (const auto& row : TableDataMgr::GetAllLevelGloryRewardTableData()) {
    // Claimed up to 12 with the player at 14, the rows to 12 start as received and 13 and 14 as
    // locked; `OpenReachedRows` then opens those two and the count is 2.
    const GloryItemState state = row->unlockLevel <= curReceiveLevel ? received : GloryItemState::Lock;
    levelGloryDataDict.Add(row->unlockLevel, MakeRef<LevelGloryItemData>(row, state));
    // Ends as the last row's level, so the table has to be in rising order of level.
    levelGloryMaxLevel = row->unlockLevel;
  }
  OpenReachedRows();
}

void Load(const network::GetLoginDataResponse& serverData) {
  const data::GameData& game = serverData.game();
  curReceiveLevel = game.has_levelglory() ? game.levelglory().normalrewardlevel() : LevelGloryStartLevel;
  // Set before `LevelGloryInit`, which marks claimed rows by it. The track is not read from the
  // server's data.
  gloryType = GloryType::Advanced;
  LevelGloryInit();
}

bool ReceiveLevelGloryRewardCallback(int code, const network::GetLevelGloryRewardResponse& reply) {
  if (code != NetMgr::Successful_ResponseCode) {
    Debug::LogError("等级荣耀领取失败");
    return false;
  }
  // Replaces the level that `ReceiveGloryReward` set ahead of the reply.
  curReceiveLevel = reply.normalrewardlevel();
  ReceiveAndShowReward(reply.reward());
  return true;
}

void RequestReceiveLevelGloryReward(Action onReply) {
  // The caller hears of the reply first, whatever its code.
  const auto accept = [onReply](int code, const network::GetLevelGloryRewardResponse& reply) {
    if (onReply) onReply();
    return ReceiveLevelGloryRewardCallback(code, reply);
  };
  GameMgr::GameNetMgr().Send(cmd::GetLevelGloryReward, OnAnyReply<network::GetLevelGloryRewardResponse>(accept),
                             "领取等级荣耀奖励");
}

void EventOnGetActivityDataHandler(GiftType type, std::vector<Ref<GiftActivityData>>& entries) {
  if (type != GiftType::Glory) return;
  const auto entry = MakeRef<GiftActivityData>();
  entry->type = type;
  entry->activityName = L10Mgr::GetText(kEntryName);
  entries.push_back(entry);
}

}  // namespace

const OrderedMap<int, Ref<LevelGloryItemData>>& LeveGloryDataDict() { return levelGloryDataDict; }
std::vector<Ref<LevelGloryItemData>> LeveGloryDataList() { return levelGloryDataDict.Values(); }
int CurReceiveLevel() { return curReceiveLevel; }
int CanReceiveTipCount() { return canReceiveTipCount; }
bool IsAdvancedGlory() { return gloryType == GloryType::Advanced; }

void SetIsAdvancedGlory(bool advanced) {
  gloryType = advanced ? GloryType::Advanced : GloryType::General;
  AnnounceAllRows();
  // Counts the reached levels above the start, also those whose free reward was taken, as their
  // paid reward may now be due.
  SetCanReceiveTipCount(std::max(HighestLevelReached() - LevelGloryStartLevel, 0));
}

void ReceiveGloryReward(Action onReply) {
  SetCanReceiveTipCount(0);
  std::vector<Article> due;
  for (const auto& [level, row] : levelGloryDataDict) row->GetRewardData(due);
  AnnounceAllRows();
  curReceiveLevel = HighestLevelReached();
  // With nothing due no request is sent and `onReply` is dropped uncalled.
  if (!due.empty()) RequestReceiveLevelGloryReward(std::move(onReply));
}

}  // namespace LevelGloryModel

void RegisterLevelGloryModel() {
  using namespace LevelGloryModel;
  GiftUIModel::Event_OnGetActivityData.Add(EventOnGetActivityDataHandler);
  ModelMgr::RegisterModel({.Initialize = [] { PlayerModel::GameData().Event_OnLevelChanged.Add(OpenReachedRows); },
                           .LoadGameDataFromServer = Load});
  // Rebuilds the rows, so states set ahead of a lost reply give way to the server's.
  ModelMgr::RegisterDisconnect({.OnManualReconnection = Load});
}
