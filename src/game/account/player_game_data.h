// The client's copy of the player's currencies and level. Supplies change through `ComUtil::ModifySupplies`.
#pragma once

#include <cstdint>
#include <map>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "network.pb.h"
#include "tables/rows/player.h"

class PlayerGameData {
 public:
  // These carry the change that was asked for.
  Event<int> Event_OnGoldChanged;
  Event<int> Event_OnDiamondChanged;
  Event<int> Event_OnExpChanged;
  Event<int> Event_OnTrophyChanged;
  Event<int> Event_OnVipScoreChanged;
  Event<int> Event_AdvancedDiamondLotteryTicketChanged;
  /// The new count, not the change.
  Event<int> Event_OnBreakthroughMaterialChanged;
  /// The box's id and the change.
  Event<int, int> Event_BlindBoxChanged;
  /// For each level gained, with 1.
  Event<int> Event_OnLevelChanged;
  /// After a gain of experience that raised the level, with the number of levels.
  Event<int> Event_OnLevelChangedOnce;

  int Gold() const { return gold_; }
  int Diamond() const { return diamond_; }
  /// Collected toward the next level.
  int Exp() const { return exp_; }
  int Level() const { return level_; }
  int MaxLevel() const { return maxLevel_; }
  Ref<const RoleLevelTableData> CurrentLevelTableData() const { return levelRow_; }
  int PvpScore() const { return pvpScore_; }
  int VipScore() const { return vipScore_; }
  int BreakThroughStone() const { return breakThroughStone_; }
  int LotteryTicket() const { return lotteryTicket_; }
  /// Counts by box id, in the order the kinds came; none is below 1.
  const OrderedMap<int, int>& BlindBoxDic() const { return blindBoxDic_; }

  int ModifiedNameCount() const { return modifiedNameCount_; }
  void CountNameChange() { ++modifiedNameCount_; }

  /// Seconds, as the server last reported them.
  std::int64_t CumulativeOnlineTime() const { return cumulativeOnlineTime_; }
  /// Takes a report that is true now.
  void SetCumulativeOnlineTime(std::int64_t seconds);
  /// With the time since that report.
  int CumulativeOnlineTimeForSecond() const;
  void UpdateOnlineDuration(const network::GetSaveIndexResponse& response);

  /// Neither raises an event.
  void LoadGameDataFromServer(const network::GetLoginDataResponse& serverData);
  void ResetGameData();

  /// Only trophies have a floor: check that the player can pay. Kinds that other models hold are ignored.
  void ModifyPlayerData(data::Variable supplies, int count);
  void ModifyBlindBoxData(int id, int count);

 private:
  void AddExp(int count);
  void LoadCurrencies(const data::CurrencyMaterialData& currencies);
  void LoadBlindBoxes(const data::BlindBox& boxes);

  int gold_ = 0;
  int diamond_ = 0;
  int exp_ = 0;
  int level_ = 0;
  int maxLevel_ = 0;
  Ref<const RoleLevelTableData> levelRow_;
  int pvpScore_ = 0;
  int vipScore_ = 0;
  int breakThroughStone_ = 0;
  int lotteryTicket_ = 0;
  int modifiedNameCount_ = 0;
  std::int64_t cumulativeOnlineTime_ = 0;
  std::int64_t cumulativeTimestamp_ = 0;  ///< Server seconds at which the online time was reported.
  OrderedMap<int, int> blindBoxDic_;
};
