/*
 * Keeps the state of the account-binding gift in flags that the gift panel and the package model
 * also read or write. Initialization takes the bound platforms from the settings and the reward
 * row from the tables, and a level change can open the gift later. GetReceivedActivityReward sends
 * the claim; the rewards, hasReceived and the change event follow in its reply, so an unanswered
 * claim leaves the state as it was.
 */
#include "game/shop/binding_package_model.h"

#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/settings/setting_model.h"
#include "game/account/third_party_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/rewards.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"

namespace BindingPackageModel {
namespace {

constexpr int kRewardRow = 1;
constexpr int kEntryId = -1;
constexpr int kReceivedEvent = 13401;
constexpr size_t kShownRewards = 3;

// Starts as a default row, so TableData() never returns null; a failed lookup in GetBindMessage
// keeps the row held before.
Ref<const ActivityRewardTableData> tableData = MakeRef<const ActivityRewardTableData>();
std::vector<Article> rewardList;

void OnLevelChanged(int level) {
  if (level >= tableData->startLevel) canShow = true;
}

}  // namespace

Ref<const ActivityRewardTableData> TableData() { return tableData; }
const std::vector<Article>& RewardList() { return rewardList; }

void Initialization() {
  if (!SettingModel::BondHashSet().empty()) hasBound = true;
  GetBindMessage();
}

void GetBindMessage() {
  const auto row = TableDataMgr::TryGetSingleActivityRewardTableData(kRewardRow);
  if (!row) return;
  tableData = row;
  if (PlayerModel::GameData().Level() >= tableData->startLevel) canShow = true;
  // A row of fewer rewards shows what it has.
  for (size_t i = 0; i < std::min(kShownRewards, tableData->reward.size()); ++i) {
    const Article& reward = tableData->reward[i];
    // GetBindMessage runs again at each listing of the gift centre, and without this check each
    // run would append the same rewards. Equal rewards within one row therefore show once.
    if (std::ranges::find(rewardList, reward) == rewardList.end()) rewardList.push_back(reward);
  }
}

void GetReceivedActivityReward(int onlyId) {
  if (onlyId != kEntryId) return;
  network::ReceivedActivityRewardEvent event;
  event.set_activityid(kRewardRow);
  const auto onReply = OnReply<network::CommonRewardResponse>([](const auto& reply) {
    ComUtil::ReceiveServerReward(reply.reward());
    ComUtil::ShowGainNewObjectUI(reply.reward());
    GameAnalysisMgr::GameAnalysisMethod(kReceivedEvent, ThirdPartyMgr::NameOf(ThirdPartyMgr::CurrentInfo().platform));
    // Set before the event is raised, so its listeners already see the gift as received.
    hasReceived = true;
    Event_bindDataChange.Raise();
  });
  GameMgr::GameNetMgr().Send(cmd::ReceivedActivityReward, event, onReply, "");
}

void EventOnGetActivityDataHandler(GiftType type, std::vector<Ref<GiftActivityData>>& entries);

}  // namespace BindingPackageModel

void RegisterBindingPackageModel() {
  using namespace BindingPackageModel;
  // Subscribed, so that the gift centre lists the binding gift.
  GiftUIModel::Event_OnGetActivityData.Add(EventOnGetActivityDataHandler);
  ModelMgr::RegisterModel({.Initialize = [] {
    Event_BoundHashChange.Add([](data::PlatformType) {
      if (!SettingModel::BondHashSet().empty()) hasBound = true;
    });
    PlayerModel::GameData().Event_OnLevelChangedOnce.Add(OnLevelChanged);
  }});
}
