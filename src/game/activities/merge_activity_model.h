// The activity that rewards hatching monsters. Each of its tasks has phases, and then turns into an offer.
#pragma once

#include <vector>

#include "base/event.h"
#include "game/map/model/map_fwd.h"
#include "tables/rows/activities.h"

struct MergeActivityItemData {
  bool CompletedTask() const { return receivedPhase >= std::ssize(TableData->needNum); }
  bool CanReceive() const { return !CompletedTask() && currentCount >= TableData->needNum[receivedPhase]; }
  int GoodsLeft() const { return TableData->buyLimit - buyPhase; }

  Event<> Event_OnCurrentCountChanged;

  Ref<const MergeEggActivityTableData> TableData;
  int RewardId = 0;     ///< What every phase pays.
  int CommodityId = 0;  ///< What the offer sells.
  int currentCount = 0;
  int receivedPhase = 0;
  int buyPhase = 0;
};

namespace MergeActivityModel {

inline constexpr int NeedMonster_Level = 2;

/// One for each row of the table; empty until the activity has opened.
const std::vector<Ref<MergeActivityItemData>>& ActivityDatas();

/// A monster has joined the base camp.
void TryCompleteMergeActivity(const Ref<MapObjectGameData>& data);

// Each gives whether it has asked the server, and calls back once the reward is paid.
bool RequestReward(const MergeActivityItemData& entry, Action onPaid);
bool RequestCommodity(const MergeActivityItemData& entry, Action onPaid);

}  // namespace MergeActivityModel
