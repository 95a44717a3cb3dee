// The limited-time shop, the VIP shop and the currency purchases of the resource store and the blind boxes. The client
// takes the price and places the goods before it reports them, so a purchase charges the stored currencies and keeps
// what was placed.

#include "server/camp/camp.h"
#include "server/core/prices.h"
#include "server/core/weighted.h"
#include "server/feature.h"
#include "server/tasks/progress.h"
#include "tables/lookups.h"
#include "tables/rolls.h"

namespace {

// Slots run from this one to kFreeRewardSlot, both included; the loops that roll and test the
// limited shop use the two as bounds.
constexpr uint32_t kFirstLimitSlot = 1;
constexpr uint32_t kFreeRewardSlot = 5;
constexpr int kVipOffers = 6;
/// How long after a free refresh of the VIP shop the next one is free.
constexpr int64_t kVipFreeRefreshSeconds = 6 * 60 * 60;
// This and kBlindBoxOffer are compared with the type of a shop row, kGoldBlindBoxRow with its id.
constexpr int kVariaShop = 2;
constexpr int kBlindBoxOffer = 6;
constexpr int kGoldBlindBoxRow = 601;

// Both ends are included, and an endLevel of 0 means no upper end: 5 to 9 holds level 9 but not
// 10, while 5 to 0 holds every level from 5 up.
template <class Row>
bool ForLevel(const Row& row, int level) {
  return row.startLevel <= level && (row.endLevel == 0 || level <= row.endLevel);
}

/// A row of each slot, by weight among those for the player's level, or among all of that slot.
data::LimitShopData RollLimitShop(const User& user) {
  data::LimitShopData shop;
  for (uint32_t slot = kFirstLimitSlot; slot <= kFreeRewardSlot; ++slot) {
    std::vector<Ref<const TimedShopTableData>> rows, anyLevel;
    for (const auto& row : TableDataMgr::GetAllTimedShopTableData()) {
      if (std::cmp_not_equal(row->pos, slot)) continue;
      anyLevel.push_back(row);
      if (ForLevel(*row, user.Level())) rows.push_back(row);
    }
    auto drawn = DrawByWeight(rows.empty() ? anyLevel : rows, &TimedShopTableData::weight);
    // The draw may yield nothing though the slot has rows; its first row then stands in, so that
    // only a slot with no row in the table is refused.
    if (!drawn && !anyLevel.empty()) drawn = anyLevel.front();
    Require(drawn != nullptr, network::StatusIdError);
    data::LimitShopItem& item = (*shop.mutable_list())[slot];
    item.set_id(drawn->id);
    // At least 1, since an item with a maximum of 0 would count as sold out from the start.
    item.set_maxcount(std::max(1, TableDataMgr::GetRandomValue(drawn->buyCount)));
  }
  shop.set_expiretime(ServerTime::EndOfDay());
  return shop;
}

/// Different rows, by weight among those for the player's level.
void RollVipShop(const User& user, data::RandomShopData& shop) {
  std::vector<Ref<const RandomShopTableData>> rows;
  for (const auto& row : TableDataMgr::GetAllRandomShopTableData()) {
    if (ForLevel(*row, user.Level())) rows.push_back(row);
  }
  // A level that no row covers draws from the whole table instead of leaving the shop empty.
  if (rows.empty()) rows = TableDataMgr::GetAllRandomShopTableData();
  // Only the list is replaced. The free refresh time and the count of paid refreshes stay as they
  // are, and callers change them where needed.
  shop.clear_list();
  while (shop.list_size() < kVipOffers && !rows.empty()) {
    auto drawn = DrawByWeight(rows, &RandomShopTableData::weight);
    if (!drawn) drawn = rows.front();
    // A drawn row leaves the pool, which keeps the offers different and ends the loop when fewer
    // rows than kVipOffers exist: four rows give four offers.
    std::erase(rows, drawn);
    data::RandomShopItem& item = *shop.add_list();
    item.set_id(drawn->id);
    item.set_maxcount(std::max(1, TableDataMgr::GetRandomValue(drawn->buyCount)));
  }
}

// Refers to the stored shop itself, so what callers change through it is kept without a separate
// save here.
data::ShopData& ShopOf(const User& user) { return user.GameField<&data::GameData::mutable_shop>(); }

bool HasAllSlots(const data::LimitShopData& shop) {
  for (uint32_t slot = kFirstLimitSlot; slot <= kFreeRewardSlot; ++slot) {
    if (!shop.list().contains(slot)) return false;
  }
  return true;
}

// The limited shop is rolled anew when a slot is missing or its time is up. The VIP shop is rolled
// only when empty: a passed expiretime there means that a free refresh may be asked for, not that
// the offers end.
void KeepShopsCurrent(User& user) {
  data::ShopData& shop = ShopOf(user);
  if (!HasAllSlots(shop.limit()) || shop.limit().expiretime() <= ServerTime::Now()) {
    *shop.mutable_limit() = RollLimitShop(user);
  }
  if (shop.rand().list().empty()) {
    RollVipShop(user, *shop.mutable_rand());
    shop.mutable_rand()->set_expiretime(ServerTime::Now() + kVipFreeRefreshSeconds);
  }
  // Called for its effect alone: it makes the lottery message present, even if empty, in the data
  // that the client gets.
  shop.mutable_lottery();
}

/// With diamonds in place of the missing part, the client names all that the player held of the currency, and pays
/// the shortfall at the table's price.
void Charge(const User& user, const network::ShopBuyItemEvent& event, int currency, int price) {
  if (event.diamondreplacecount() > 0) {
    // The client reports the currency as a change, so the count is negative: for a price of 100
    // with -40 reported, held is 40 and diamonds must cover the other 60. Widening comes before
    // the minus, so the negation is done in 64 bits.
    const int64_t held = -int64_t{event.supplies().count()};
    Require(event.supplies().variable() == currency, network::StatusNotMatchMaterial);
    Prices::RequireShortfallPaid(static_cast<data::Variable>(currency), price, held, event.diamondreplacecount());
    user.Spend(static_cast<data::Variable>(currency), held);
    user.Spend(data::VariableDiamond, event.diamondreplacecount());
  } else {
    user.Spend(static_cast<data::Variable>(currency), price);
  }
}

/// What the client placed of a good of `count`: one object or creature of it, a ball with what found no room, or the
/// currency gained; together no more than the good.
void KeepPlaced(const User& user, const network::ShopBuyItemEvent& event, int goodId, int count = 1) {
  Require(!(event.has_object() && event.has_monster()), network::StatusIdError);
  // The placed object or creature uses up one of the good: of a count of 3, a ball may then hold 2
  // at most.
  const int placed = event.has_object() || event.has_monster() ? 1 : 0;
  if (event.has_object()) {
    Require(std::cmp_equal(event.object().object().id(), goodId), network::StatusIdError);
    Camp::Add(user, event.object());
  }
  if (event.has_monster()) {
    Require(std::cmp_equal(event.monster().monsterid(), goodId), network::StatusIdError);
    Camp::AddMonster(user, event.monster());
  }
  if (event.has_floating()) {
    const auto& held = event.floating().list();
    // The ball may hold this good and no other kind. The test for the key comes before the
    // look-up, which needs the key to exist.
    Require(held.size() == 1 && held.contains(goodId) && std::cmp_less_equal(held.at(goodId), count - placed),
            network::StatusIdError);
    Camp::AddBall(user, event.floating());
  }
  if (event.has_add()) {
    // Currency excludes the other forms, so the same good cannot be both placed and credited. A
    // gain below the good's count is accepted, one above it is not.
    Require(placed == 0 && !event.has_floating() && event.add().variable() == goodId && event.add().count() > 0 &&
                event.add().count() <= count,
            network::StatusIdError);
    user.Add(event.add());
  }
}

// The client names the table row, not the slot. Sold-out items are passed over in the search, so
// an unknown row and an exhausted one end in the same refusal.
void BuyLimited(const User& user, const network::ShopBuyItemEvent& event) {
  auto& slots = *ShopOf(user).mutable_limit()->mutable_list();
  data::LimitShopItem* bought = nullptr;
  uint32_t boughtSlot = 0;
  for (auto& [slot, item] : slots) {
    if (item.id() == event.id() && item.purchasedcount() < item.maxcount()) bought = &item, boughtSlot = slot;
  }
  Require(bought != nullptr, network::StatusPurchaseCountLimit);
  if (boughtSlot == kFreeRewardSlot) {
    for (const auto& [slot, item] : slots) {
      // The reward's own slot is left out of the test, as it still has stock at this point; all
      // others must be sold out.
      Require(slot == kFreeRewardSlot || item.purchasedcount() >= item.maxcount(), network::StatusPurchaseCountLimit);
    }
  }
  const auto row = TableDataMgr::GetSingleTimedShopTableData(static_cast<int>(bought->id()));
  // The price climbs with each purchase and must be worked out before the count is raised: from
  // 100 with a step of 20, the third purchase costs 140.
  Charge(user, event, row->currency, row->basePrice + static_cast<int>(bought->purchasedcount()) * row->costIncrease);
  bought->set_purchasedcount(bought->purchasedcount() + 1);
  KeepPlaced(user, event, row->items);
}

// Looking up an id that is not in the map adds it with 0, so callers check the id against the
// table first; otherwise unknown ids would pile up in the player's data.
uint32_t& BoughtOf(const User& user, uint32_t shopId) { return (*ShopOf(user).mutable_resource())[shopId]; }

/// A good of the resource store, or a novice blind box.
void BuyGood(const User& user, const network::ShopBuyItemEvent& event) {
  const auto row = TableDataMgr::TryGetSingleShopTableData(static_cast<int>(event.id()));
  // The comparison is strict: a good with unlockLevel 5 can be bought from level 6.
  const bool good = row && row->type == kVariaShop && row->unlockLevel < user.Level();
  const bool noviceBox = row && row->type == kBlindBoxOffer && row->id != kGoldBlindBoxRow;
  Require(good || noviceBox, network::StatusIdError);
  uint32_t& bought = BoughtOf(user, event.id());
  // Only novice boxes have a purchase limit; for goods of the store the count serves to raise the
  // price.
  Require(!noviceBox || std::cmp_less(bought, row->buyLimit), network::StatusPurchaseCountLimit);
  if (event.has_blindbox()) {
    // The gift-pack page's diamond blind box goes to the player's boxes, for a price without a cap.
    Require(std::cmp_equal(event.blindbox().id(), row->index->id) &&
                std::cmp_equal(event.blindbox().count(), row->index->count),
            network::StatusIdError);
    // The step is added without going through ShopPrice: at a price of 50 and a step of 10, after
    // three purchases the next costs 80.
    user.Spend(static_cast<data::Variable>(row->currency), row->price + static_cast<int>(bought) * row->costIncrease);
    user.AddBlindBoxes(row->index->id, row->index->count);
  } else {
    Charge(user, event, row->currency, ShopPrice(*row, static_cast<int>(bought)));
    KeepPlaced(user, event, row->index->id, row->index->count);
  }
  if (noviceBox || event.has_blindbox()) TaskProgress::Count(user, TaskType::BuyBlindBox);
  // Raised last, because the limit and both prices above are reckoned from the purchases before
  // this one.
  ++bought;
}

void BuyBlindBox(const User& user, const network::ShopBuyItemEvent& event) {
  const auto row = TableDataMgr::TryGetSingleShopTableData(static_cast<int>(event.id()));
  Require(row && row->type == kBlindBoxOffer, network::StatusIdError);
  uint32_t& bought = BoughtOf(user, event.id());
  // The gold row may be bought without limit; the others stop at buyLimit.
  Require(row->id == kGoldBlindBoxRow || std::cmp_less(bought, row->buyLimit), network::StatusPurchaseCountLimit);
  // The gold row has no fixed box: the rank that the player's trophies reach at the moment of
  // purchase decides which one the client must have placed.
  const int box =
      row->id == kGoldBlindBoxRow
          ? TableDataMgr::GetSingleRankTableDataByTrophy(user.Amount(data::VariablePVPPoints))->coinBlindBoxId
          : row->index->id;
  Charge(user, event, row->currency, ShopPrice(*row, static_cast<int>(bought)));
  KeepPlaced(user, event, box);
  TaskProgress::Count(user, TaskType::BuyBlindBox);
  ++bought;
}

// Here the id is a position in the list, from 0, and not a table row, so after a refresh the same
// id means another offer. The price is flat and does not climb with purchases.
void BuyVipOffer(const User& user, const network::ShopBuyItemEvent& event) {
  auto& offers = *ShopOf(user).mutable_rand()->mutable_list();
  Require(std::cmp_less(event.id(), offers.size()), network::StatusIdError);
  data::RandomShopItem& offer = offers[static_cast<int>(event.id())];
  Require(offer.purchasedcount() < offer.maxcount(), network::StatusPurchaseCountLimit);
  const auto row = TableDataMgr::GetSingleRandomShopTableData(static_cast<int>(offer.id()));
  Charge(user, event, row->currency, row->price);
  offer.set_purchasedcount(offer.purchasedcount() + 1);
  KeepPlaced(user, event, row->items);
}

// The reply is empty since the client already holds the goods. VIP offers are not accepted here;
// they have their own command, which reads the id differently.
network::CommonRewardResponse BuyShopItem(User& user, const network::ShopBuyItemEvent& event) {
  switch (event.type()) {
    case data::TimedShop:
      BuyLimited(user, event);
      break;
    case data::Resources:
      BuyGood(user, event);
      break;
    case data::BlindBoxShop:
      BuyBlindBox(user, event);
      break;
    default:
      Refuse(network::StatusIdError);
  }
  return {};
}

network::CommonRewardResponse BuyRandomShopItem(User& user, const network::ShopBuyItemEvent& event) {
  Require(event.type() == data::RandomShop, network::StatusIdError);
  BuyVipOffer(user, event);
  return {};
}

/// Before its time the same shop is given again.
network::RefreshLimitShopDataResponse RefreshLimitShop(User& user) {
  data::ShopData& shop = ShopOf(user);
  // The same test as at login, so a player who stays on past the end of the day gets a new shop on
  // asking. The new roll also starts the purchase counts from 0.
  if (!HasAllSlots(shop.limit()) || shop.limit().expiretime() <= ServerTime::Now()) {
    *shop.mutable_limit() = RollLimitShop(user);
  }
  network::RefreshLimitShopDataResponse reply;
  *reply.mutable_data() = shop.limit();
  return reply;
}

// With a base of 10, a step of 5 and a cap of 30, the first paid refresh costs 10, the second 15,
// and the fifth and all later ones 30.
int VipRefreshPrice(const data::RandomShopData& shop) {
  return std::min(ConstValue(GameConst::kVipShopRefreshPrice) +
                      static_cast<int>(shop.diamondrefreshcount()) * ConstValue(GameConst::kVipShopRefreshPriceStep),
                  ConstValue(GameConst::kVipShopRefreshPriceCap));
}

// Each case first settles the right to a refresh, by time, by empty shelves or by payment; the
// roll after the switch is common to them, so a refused request leaves the old offers in place.
network::RefreshRandomShopDataResponse RefreshRandomShop(User& user, const network::RefreshRandomShopDataEvent& event) {
  data::RandomShopData& shop = *ShopOf(user).mutable_rand();
  switch (event.type()) {
    case network::RefreshRandomShopDataTypeFree:
      Require(shop.expiretime() <= ServerTime::Now(), network::StatusTimeError);
      // Only the free refresh moves this time; a paid or sold-out one does not put off the next
      // free one.
      shop.set_expiretime(ServerTime::Now() + kVipFreeRefreshSeconds);
      break;
    case network::RefreshRandomShopDataTypeSoldOut:
      Require(std::ranges::all_of(shop.list(),
                                  [](const auto& offer) { return offer.purchasedcount() >= offer.maxcount(); }),
              network::StatusRequestError);
      break;
    case network::RefreshRandomShopDataTypeSpendDiamond: {
      const int price = VipRefreshPrice(shop);
      // The client must name the same price that is reckoned here, before the count is raised for
      // the next refresh.
      Require(std::cmp_equal(event.spenddiamond(), price), network::StatusNotMatchMaterial);
      user.Spend(data::VariableDiamond, price);
      shop.set_diamondrefreshcount(shop.diamondrefreshcount() + 1);
      break;
    }
    default:
      Refuse(network::StatusRequestError);
  }
  RollVipShop(user, shop);
  network::RefreshRandomShopDataResponse reply;
  *reply.mutable_data() = shop;
  return reply;
}

}  // namespace

// Purchases never roll a shop: they work on what the login step or a refresh command has put
// there.
SERVER_FEATURE(Shops) {
  OnLoginData(KeepShopsCurrent);
  OnCommand(cmd::RefreshLimitShop, RefreshLimitShop);
  OnCommand(cmd::BuyShopItem, BuyShopItem);
  OnCommand(cmd::BuyRandomShopItem, BuyRandomShopItem);
  OnCommand(cmd::RefreshRandomShop, RefreshRandomShop);
}
