/*
 * Reads, changes and prices the player's supplies by one kind of id, whichever model holds the
 * amount. ModifySupplies reads the old amount, lets ApplyChange pass the change to the owning
 * model, and logs the amounts before and after. The sufficiency checks build on GetSuppliesValue,
 * and the remaining functions work out costs in diamonds or gold.
 */
#include "game/common/com_util/supplies.h"

#include "base/debug.h"
#include "game/account/action_points/action_point_model.h"
#include "game/account/player_model.h"
#include "game/activities/specia_festive_model.h"
#include "game/guild/guild_model.h"
#include "game/hud/insufficient_supplies_ui_ctrl.h"
#include "game/shop/shop_model.h"
#include "schema/member_name.h"
#include "tables/prices.h"
#include "tables/table_data_mgr.h"

namespace ComUtil {
namespace {

/// A constant that the table holds in ten-thousandths.
float Fraction(GameConst constant) { return static_cast<float>(ConstValue(constant)) / 10000; }

// `count` is a change, not a new total. A new kind of supply needs a case here and another in
// GetSuppliesValue, or it can be changed but not read, or the reverse.
void ApplyChange(data::Variable supplies, int count) {
  switch (supplies) {
    case data::VariableMoney:
    case data::VariableDiamond:
    case data::VariableExp:
    case data::VariablePVPPoints:
    case data::VariableVIPExp:
    case data::VariableBreakthroughMaterial:
    case data::VariableLottery:
      return PlayerModel::ModifyPlayerData(supplies, count);
    case data::VariableGuildCurrency:
      // The guild model takes a total, so the change is added to the present amount first; action
      // points below work the same way.
      return GuildModel::SetGuildGold(GuildModel::GuildGold() + count);
    case data::VariableFestivalActivityCoin:
      return SpeciaFestiveModel::AddExchangeGold(count);
    case data::VariableLightning:
      return ActionPointModel::SetActionPoint(ActionPointModel::ActionPoint() + count);
    // Nothing is changed for such a supply, only an error is logged.
    default:
      Debug::LogError(Format("使用了暂未使用得物资：{0}", Schema::MemberName(supplies)));
  }
}

}  // namespace

// True for each value of the enum, including those that ApplyChange has no case for.
bool IsSupplies(int id) { return data::Variable_IsValid(id); }

int GetSuppliesValue(data::Variable supplies) {
  const PlayerGameData& player = PlayerModel::GameData();
  switch (supplies) {
    case data::VariableMoney:
      return player.Gold();
    case data::VariableDiamond:
      return player.Diamond();
    case data::VariableExp:
      return player.Exp();
    case data::VariablePVPPoints:
      return player.PvpScore();
    case data::VariableVIPExp:
      return player.VipScore();
    case data::VariableBreakthroughMaterial:
      return player.BreakThroughStone();
    case data::VariableLottery:
      return player.LotteryTicket();
    case data::VariableGuildCurrency:
      return GuildModel::GuildGold();
    case data::VariableFestivalActivityCoin:
      return SpeciaFestiveModel::ExchangeCount();
    case data::VariableLightning:
      return ActionPointModel::ActionPoint();
    // An unhandled supply reads as 0, so it never suffices for a positive need.
    default:
      return 0;
  }
}

// Having exactly the needed amount is enough.
bool AreSuppliesSufficient(data::Variable supplies, int count) { return GetSuppliesValue(supplies) >= count; }
bool AreSuppliesSufficient() { return AreSuppliesSufficient(data::VariableMoney, GetBlindCostGold()); }

void ModifySupplies(data::Variable supplies, int count) {
  // Must be read before the change, as the log line reports both amounts.
  const int before = GetSuppliesValue(supplies);
  ApplyChange(supplies, count);
  Debug::LogI(Format("改变物资：{0}；变更前数量：{1}；变更数量：{2}；变更后数量：{3}", Schema::MemberName(supplies),
                     before, count, GetSuppliesValue(supplies)),
              "物资变更");
}

void ModifySupplies(int supplies, int count) { ModifySupplies(static_cast<data::Variable>(supplies), count); }

int GetSuppliesDiamondCost(data::Variable supplies, int count) {
  // A count of zero or less costs nothing, here and for gold below. Other supplies have no diamond
  // price and give 0 with an error.
  if (supplies == data::VariableLightning) return std::max(count, 0) * ConstValue(GameConst::kActionPointPrice);
  if (supplies == data::VariableMoney) return count > 0 ? Prices::GoldInDiamonds(count) : 0;
  Debug::LogError(Format("物资转换钻石相关代码没有补充,对应物资：{0}", Schema::MemberName(supplies)));
  return 0;
}

int GetDiamondCountByTime(float second) {
  // Leaves early because a zero time must not reach the division and the power below.
  if (second <= 0) return 0;
  const float fullPrice = second / static_cast<float>(ConstValue(GameConst::kTimePriceDivisor));
  // The linear price is scaled by the minutes raised to a negative exponent. One minute keeps the
  // full price, since the factor is 1. With a stored exponent of 5000, that is 0.5, four minutes
  // give a factor of 0.5 and so half the linear price. Fractions are rounded up.
  return CeilToInt(fullPrice * std::pow(second / kSecondsPerMinute, -Fraction(GameConst::kTimePriceExponent)));
}

int GetMergeExp(int level, int count) { return Prices::MergeExperience(level, count); }

int GetBlindCostGold() {
  // The novice box goes first while it can be bought, and the gold box is the fallback.
  auto offer = ShopModel::GetCanBuyNoviceBlindBox();
  if (!offer) offer = ShopModel::GoldBlindBoxData();
  if (!offer) return 0;  // before the shop has loaded
  const auto row = TableDataMgr::GetSingleShopTableData(offer->index);
  // The price is looked up for the offer's current buyCount, so it should be asked for anew rather
  // than kept.
  return ShopPrice(*row, offer->buyCount);
}

void TryingToDoSomethingMayBeInsufficient(data::Variable variable, int needCount, ShortfallCallback callback) {
  // With enough in hand the callback runs at once, before this returns, and may be empty.
  // Otherwise it is handed to the shortfall window. Nothing is deducted here.
  if (!AreSuppliesSufficient(variable, needCount)) {
    UIMgr::ShowUI<InsufficientSuppliesUICtrl>()->RefreshUI(variable, needCount, std::move(callback));
  } else if (callback) {
    callback(true, 0, 0);
  }
}

}  // namespace ComUtil
