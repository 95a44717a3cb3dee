// The level pass: a row of rewards for each player level, on a free and a paid track.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "tables/rows/activities.h"

enum class GloryType { General, Advanced };
enum class GloryItemState { Lock, CanReceive, Received_GeneralReward, Received_AdvancedReward };

struct LevelGloryItemData {
  /// Marks all that is due as received, and appends it to `rewards`.
  void GetRewardData(std::vector<Article>& rewards);

  Ref<const LevelGloryRewardTableData> tableData;
  GloryItemState state = GloryItemState::Lock;
};

namespace LevelGloryModel {

/// The level below the first row.
inline constexpr int LevelGloryStartLevel = 4;

inline Event<int> Event_CanReceiveGloryRewardCountChange;
/// The row's state may have changed.
inline Event<Ref<LevelGloryItemData>> Event_LevelGloryItemDataStateChange;

/// By the level that opens them.
const OrderedMap<int, Ref<LevelGloryItemData>>& LeveGloryDataDict();
std::vector<Ref<LevelGloryItemData>> LeveGloryDataList();
/// The rows up to this level count as received.
int CurReceiveLevel();
/// How many rows have something to claim.
int CanReceiveTipCount();

bool IsAdvancedGlory();
void SetIsAdvancedGlory(bool advanced);

/// Claims all that is due. `onReply` runs whatever the server answers, and never if nothing is due.
void ReceiveGloryReward(Action onReply);

}  // namespace LevelGloryModel
