// The long-running offers: one of each kind, named in the language of the player who asks.
#include "server/core/paces.h"
#include "server/feature.h"
#include "server/shop/orders.h"

namespace {

// One bundle that a player can buy up to limit times. The price is an Article whose id names the
// currency. Offer 3 leaves it at its default, since that offer is paid by an order and not from
// the player's stored currencies.
struct Package {
  std::vector<Article> goods;
  int limit = 0;
  Article price = {};
  int originalPrice = 0;
};

/// A text of an offer in the two languages of the game.
struct Words {
  const char* english;
  const char* chinese;

  const char* For(const User& reader) const { return reader.ReadsChinese() ? chinese : english; }
};

// The id comes back from the client in a purchase and is also part of the key of the stored
// counts. The product stays 0 for offers bought with game currency, and CheckOrder relies on that.
struct Offer {
  uint32_t id;
  config::ActivityType type;
  Words title;
  Words description;
  std::vector<Package> packages;
  uint32_t product = 0;
  float discount = 0;
};

constexpr int kGold = data::VariableMoney;
constexpr int kDiamonds = data::VariableDiamond;

const Offer kOffers[] = {
    {1,
     config::ActivityTypeExchange,
     {"Gardener's kit", "园丁礼包"},
     {"All that a young island needs to grow.", "小岛成长所需的一切。"},
     {{{{100303, 2}, {701002, 1}, {kGold, 500}}, 3, {kDiamonds, 60}, 100}}},
    {2,
     config::ActivityTypeExchangeList,
     {"Market day", "集市日"},
     {"", ""},
     {{{{520301, 3}}, 5, {kGold, 600}, 900},
      {{{700101, 1}, {kGold, 300}}, 3, {kDiamonds, 40}, 60},
      {{{700201, 1}, {701003, 1}}, 1, {kDiamonds, 120}, 200}}},
    {3,
     config::ActivityTypeRecharge,
     {"Explorer's chest", "探险家宝箱"},
     {"Rare eggs and diamonds for the road ahead.", "稀有的蛋和钻石，伴你踏上前路。"},
     {{{{700301, 1}, {kDiamonds, 300}}, 1}},
     801,
     0.35f},
};

// An unknown id is refused here, so callers may use the result unchecked; it refers into the
// constant table and stays valid.
const Offer& OfferOf(uint32_t id) {
  const auto offer = std::ranges::find(kOffers, id, &Offer::id);
  Require(offer != std::end(kOffers), network::StatusActivityNotOpen);
  return *offer;
}

// The reference is to the player's own number, so HandOver counts by incrementing it. The key
// holds the package's position, such as "offer 2 package 0": reordering the packages of an offer
// would give each the count of another.
int64_t& Bought(const User& user, const Offer& offer, size_t index) {
  return user.Number(fmt::format("offer {} package {}", offer.id, index));
}

// The index is tested first because the limit is read through it. With a limit of 3, counts 0, 1
// and 2 pass and the fourth purchase is refused.
void RequireInStock(const User& user, const Offer& offer, size_t index) {
  Require(index < offer.packages.size(), network::StatusActivityNotOpen);
  Require(Bought(user, offer, index) < offer.packages[index].limit, network::StatusPurchaseCountLimit);
}

// Tests nothing itself: BuyOffer calls RequireInStock before it, and for orders that test stands
// in CheckOrder.
data::RewardData HandOver(const User& user, const Offer& offer, size_t index) {
  ++Bought(user, offer, index);
  return user.Grant(offer.packages[index].goods);
}

// A template because an offer and an entry of an exchange list are different messages with the
// same terms, and name their goods differently.
template <class Terms, class Items>
void Describe(const Package& package, int64_t bought, Terms& terms, Items& items) {
  for (const Article& article : package.goods) {
    data::CommonItem& item = *items.Add();
    item.set_id(article.id);
    item.set_count(article.count);
  }
  terms.mutable_spentmaterial()->set_variable(static_cast<data::Variable>(package.price.id));
  terms.mutable_spentmaterial()->set_count(package.price.count);
  terms.set_originprice(package.originalPrice);
  terms.set_maxbuycount(package.limit);
  terms.set_curbuycount(bought);
}

/// Asked once a sign-in.
network::GetRechargeActivityResponse GetOffers(User& user) {
  Require(Paces::TakeLoad(user.Id(), cmd::GetRechargeActivity), network::StatusRequestError);
  network::GetRechargeActivityResponse reply;
  for (const Offer& offer : kOffers) {
    data::RechargeActivityItemConfig& sent = *reply.mutable_activity()->add_list();
    sent.set_onlyid(offer.id);
    sent.set_type(offer.type);
    // The client shows these as they come, so they come in the language that the player reads.
    sent.set_title(offer.title.For(user));
    sent.set_describe(offer.description.For(user));
    sent.set_endtime(ServerTime::EndOfMonth());
    sent.set_status(true);
    sent.set_rechargecode(offer.product);
    sent.set_discount(offer.discount);
    // The position counts the packages from 0 and must step once for each, as it selects the
    // stored count and is the index that BuyOffer expects.
    for (size_t index = 0; const Package& package : offer.packages) {
      const int64_t bought = Bought(user, offer, index++);
      if (offer.type == config::ActivityTypeExchangeList) {
        data::ExchangeActivityData& entry = *sent.add_exchangelist();
        Describe(package, bought, entry, *entry.mutable_rewardlist());
      } else {
        // Here the terms are the offer's own fields, so there is room for one package: a second
        // would overwrite the price and limit and add its goods to the first's.
        Describe(package, bought, sent, *sent.mutable_reward());
      }
    }
  }
  return reply;
}

/// The client takes the price itself, so the reply does not hold it.
network::CommonRewardResponse BuyOffer(User& user, const network::BuyRechargeActivityEvent& event) {
  const Offer& offer = OfferOf(event.activityonlyid());
  // A recharge offer has no price in game currency; without this refusal its goods would go out
  // for the default price.
  Require(offer.type != config::ActivityTypeRecharge, network::StatusActivityNotOpen);
  RequireInStock(user, offer, event.index());
  const Article& price = offer.packages[event.index()].price;
  // Payment comes before HandOver, so a refused payment raises no count and grants nothing.
  user.Spend(static_cast<data::Variable>(price.id), price.count);
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = HandOver(user, offer, event.index());
  return reply;
}

void CheckOrder(User& user, const recharge::OrderItemInfo& order) {
  const Offer& offer = OfferOf(order.value());
  // Offers without a product hold 0, so the first test keeps an order with identifier 0 from
  // matching one of them.
  Require(offer.product != 0 && offer.product == order.identifier(), network::StatusActivityNotOpen);
  RequireInStock(user, offer, 0);
}

// The order names only the offer, so package 0 is the one sold, the same that CheckOrder tested.
data::RewardData GrantOrder(User& user, const recharge::OrderItemInfo& order) {
  return HandOver(user, OfferOf(order.value()), 0);
}

}  // namespace

SERVER_FEATURE(Offers) {
  OnCommand(cmd::GetRechargeActivity, GetOffers);
  OnCommand(cmd::BuyRechargeActivity, BuyOffer);
  Orders::Sell(recharge::RechargeItemTypeActivity, {CheckOrder, GrantOrder});
}
