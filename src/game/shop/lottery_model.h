// The deluxe diamond lottery: what a draw costs, the draws and lucky rewards the server rolls, the free draw's
// cooldown and the lottery badge.
#pragma once

#include <tuple>
#include <vector>

#include "base/event.h"
#include "base/ref.h"
#include "data.pb.h"
#include "network.pb.h"

struct LotteryTableData;

enum class LotteryType { DeluxeDiamond = 16 };

/// One lottery as the client keeps it.
struct LotteryData {
  Ref<const LotteryTableData> data;
  LotteryType lotteryType = LotteryType::DeluxeDiamond;
  std::int64_t remainTime = 0;  ///< Seconds to the free draw as last set; the timer starts from it.
  int lotteryCount = 0;         ///< Draws made since start-up.
  int luckyValue = 0;
  int remainTimer = 0;  ///< The free-draw timer.

  /// 0 while the free draw is there.
  float RemainTime() const;
  /// The share of the way to the next lucky reward.
  float ProgressValue() const;
  float ProgressCount() const;
  /// Lucky rewards waiting to be claimed.
  int ExtraRewardCount() const;
  void OpenTimer(std::function<void(Ref<LotteryData>)> callback);
};

namespace LotteryModel {

inline Event<Ref<LotteryData>, network::LotteryPlayType, const data::RewardData&> Event_LotterySuccess;
/// The free draw is there again.
inline Event<Ref<LotteryData>> Event_LotteryRefresh;
inline Event<int> Event_LotteryRedDotRefresh;

inline constexpr data::Variable kTicket = data::VariableLottery;

const std::vector<Ref<LotteryData>>& LotteryList();
Ref<const LotteryTableData> LotteryTableRow();
const data::LotteryData& ServerLotteryData();
int LotteryManyCost();
int ManyCostValue();
data::Variable ManyCostType();
int LotteryOnceCost();
int OnceCostValue();
/// A draw or a lucky reward is on its way.
bool LotteryStart();
/// The lucky value that one lucky reward takes.
int LuckyThreshold();

void InitLottery();
/// Whether the tickets suffice, whether the diamonds do, the ticket supply and the price supply.
std::tuple<bool, bool, data::Variable, data::Variable> CheckLotteryCostState(LotteryType type, int count);
/// Pays with tickets if there are enough, else with diamonds; the row is not used.
void Lottery(LotteryType type, const Ref<const LotteryTableData>& row, int count);
/// An amount of 0 is the free draw. The price is taken once the server has answered.
void Server_Lottery(LotteryType type, int count, int useNumericalCount, data::Variable variable);
void Server_GetLuckyValueReward();

bool HasFreeLottery();
/// Seconds until the next free draw.
float GetRemainingTime(int lotteryType);

}  // namespace LotteryModel
