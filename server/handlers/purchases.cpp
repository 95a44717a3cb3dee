// The rows of the Purchase table with their limits, the month cards and the paid tier of the level pass.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "server/mail/mailbox.h"
#include "server/pvp/fights.h"
#include "server/shop/orders.h"
#include "tables/purchase_terms.h"

namespace {

using recharge::OrderItemInfo;

/// How far the client's clock may be off, in seconds.
constexpr int64_t kClockSlack = 5;

/// When the row's count starts again; 0 for never.
int64_t PeriodEndOf(const PurchaseTableData& row) {
  switch (row.type) {
    case PurchaseKind::kDailyPackage:
      return ServerTime::EndOfDay();
    case PurchaseKind::kWeeklyPackage:
      return ServerTime::EndOfWeek();
    case PurchaseKind::kMonthlyPackage:
      return ServerTime::EndOfMonth();
    default:
      return 0;
  }
}

/// Of the current period.
data::PurchaseItem& CounterOf(const User& user, const PurchaseTableData& row) {
  auto& counters = *user.Record<data::UserPurchaseData>().mutable_list();
  const auto found = std::ranges::find(counters, static_cast<uint32_t>(row.id), &data::PurchaseItem::purchaseid);
  data::PurchaseItem& counter = found != counters.end() ? *found : *counters.Add();
  counter.set_purchaseid(row.id);
  if (counter.refreshtime() != PeriodEndOf(row)) counter.set_buycount(0);
  counter.set_refreshtime(PeriodEndOf(row));
  return counter;
}

void AddMonthCard(const User& user, config::MonthCardType type) {
  // The game asks whether a card runs before it offers it, and so forgets one that has ended: to it a super card that
  // does not run is new, and refills the free matches.
  if (type == config::MonthCardTypeSuper && !user.HasMonthCard(type)) Fights::RefillFreeMatches(user);
  auto& cards = *user.Base().mutable_monthcard()->mutable_list();
  const auto found = std::ranges::find(cards, type, &data::MonthCardItem::type);
  // A card that runs is extended from its end; one that has ended, though the login data has not yet dropped it, is
  // bought anew from now, as the game records it, so that a player is never paid a month that has partly passed.
  if (found != cards.end() && found->endtimestamp() > ServerTime::Now()) {
    found->set_endtimestamp(found->endtimestamp() + MonthCardSeconds::kExtension);
    return;
  }
  data::MonthCardItem& card = found != cards.end() ? *found : *cards.Add();
  card.set_type(type);
  card.set_endtimestamp(ServerTime::Now() + MonthCardSeconds::kNew);
}

data::RewardData GrantRow(const User& user, const PurchaseTableData& row, int vipExp) {
  data::PurchaseItem& counter = CounterOf(user, row);
  counter.set_buycount(counter.buycount() + 1);
  counter.set_buytime(ServerTime::Now());
  if (row.type == PurchaseKind::kMonthCard) {
    AddMonthCard(user,
                 row.id == config::MonthCardTypeNormal ? config::MonthCardTypeNormal : config::MonthCardTypeSuper);
    Mailbox::PayMonthCards(user, /*push=*/true);
  }
  std::vector<Article> items = row.reward;
  if (vipExp > 0) items.push_back({data::VariableVIPExp, vipExp});
  return user.Grant(items);
}

void CheckPackage(User& user, const OrderItemInfo& item) {
  const auto row = TableDataMgr::TryGetSinglePurchaseTableData(item.value());
  Require(row && std::cmp_equal(row->productId, item.identifier()), network::StatusFailed);
  Require(row->limitBuyCount == 0 || std::cmp_less(CounterOf(user, *row).buycount(), row->limitBuyCount),
          network::StatusPurchaseCountLimit);
}

data::RewardData GrantPackage(User& user, const OrderItemInfo& item) {
  const auto row = TableDataMgr::GetSinglePurchaseTableData(item.value());
  // The client does not report an area that it has bought.
  for (const auto& area : TableDataMgr::GetAllMapUnlockTableData()) {
    if (area->purchaseId == row->id) Camp::OpenArea(user, area->id);
  }
  return GrantRow(user, *row, row->vipExp);
}

network::CommonRewardResponse ActivateMonthCard(User& user, const network::FreeActiveMonthCardEvent& event) {
  const auto row = TableDataMgr::TryGetSinglePurchaseTableData(event.type());
  Require(row && row->type == PurchaseKind::kMonthCard, network::StatusMonthCardError);
  // The shop offers the card only to a player who does not hold it; its reward comes once for each card.
  const auto type = row->id == config::MonthCardTypeNormal ? config::MonthCardTypeNormal : config::MonthCardTypeSuper;
  const auto& cards = user.Base().monthcard().list();
  const auto held = std::ranges::find(cards, type, &data::MonthCardItem::type);
  Require(held == cards.end() || held->endtimestamp() <= ServerTime::Now() + kClockSlack,
          network::StatusMonthCardError);
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = GrantRow(user, *row, /*vipExp=*/0);
  return reply;
}

void CheckLevelPass(User& user, const OrderItemInfo& item) {
  Require(std::cmp_equal(item.identifier(), ConstValue(GameConst::kGloryPassProduct)), network::StatusFailed);
  Require(!user.Record<data::UserPurchaseData>().levelglory(), network::StatusPurchaseCountLimit);
}

data::RewardData GrantLevelPass(User& user, const OrderItemInfo&) {
  user.Record<data::UserPurchaseData>().set_levelglory(true);
  if (user.GameFieldToRead(data::GameData::kLevelGloryFieldNumber).has_levelglory()) {
    user.GameField<&data::GameData::mutable_levelglory>().set_activation(true);
  }
  return {};
}

}  // namespace

SERVER_FEATURE(Purchases) {
  Orders::Sell(recharge::RechargeItemTypeDiamond, {CheckPackage, GrantPackage});
  Orders::Sell(recharge::RechargeItemTypeLevelGlory, {CheckLevelPass, GrantLevelPass});
  OnCommand(cmd::FreeActiveMonthCard, ActivateMonthCard);
}
