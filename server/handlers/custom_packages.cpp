// Packages made for one player from the ActivityTemplate rows. Each ends at a point of the player's cumulative online
// time, and is sold for a currency or, when its row has a product, for real money.

#include "server/core/accounts.h"
#include "server/feature.h"
#include "server/shop/orders.h"

namespace {

/// How far the client's count of online time may be ahead, in seconds.
constexpr uint32_t kOnlineSlack = 5;
/// The account-binding gift.
constexpr uint32_t kBindingReward = 1;
// The activityType of the rows that OfferForLevel hands out; rows of other types are passed over
// there.
constexpr int kLevelPackage = 1;

// Gives the record itself by reference, even for a const user, so edits made through it by the
// functions below need no separate write.
server::CustomSaveData& SavedOf(const User& user) { return user.Record<server::CustomSaveData>(); }

/// Drops the packages whose time is up.
google::protobuf::RepeatedPtrField<data::CustomPackageItem>& OpenPackages(const User& user) {
  auto& packages = *SavedOf(user).mutable_list();
  const uint32_t online = user.OnlineSeconds();
  // Runs from the back, so that a deletion shifts only entries already looked at.
  for (int i = packages.size() - 1; i >= 0; --i) {
    // The stored duration is a point on the player's online clock, not a length: with 1000 seconds
    // online and a row of 600, Offer stores 1600, and the package goes once 1600 is reached.
    if (packages[i].duration() <= online) packages.DeleteSubrange(i, 1);
  }
  return packages;
}

// Drops ended packages before it searches, so an ended id fails like an unknown one. The index
// holds only until the list next loses an entry, so use it at once.
int IndexOf(const User& user, uint32_t onlyId) {
  const auto& packages = OpenPackages(user);
  const auto found = std::ranges::find(packages, onlyId, &data::CustomPackageItem::onlyid);
  Require(found != packages.end(), network::StatusActivityNotOpen);
  return static_cast<int>(found - packages.begin());
}

/// Counts one purchase, and ends the package at its limit.
data::RewardData HandOver(const User& user, int index, std::vector<Article> extra = {}) {
  // Takes the list as it stands: dropping ended packages here could shift the entry that the
  // caller's index points at.
  auto& packages = *SavedOf(user).mutable_list();
  data::CustomPackageItem& package = packages[index];
  Require(package.buycount() < package.limitcount(), network::StatusPurchaseCountLimit);
  package.set_buycount(package.buycount() + 1);
  // The items join whatever the caller passed, such as Buy's negative price, so that one Grant
  // settles both.
  for (const data::CommonItem& item : package.itemlist()) {
    extra.push_back({static_cast<int>(item.id()), static_cast<int>(item.count())});
  }
  // Comes after the items are copied, since the deletion leaves `package` dangling. With a limit
  // of 3, the third purchase raises the count to 3 and removes the entry.
  if (package.buycount() >= package.limitcount()) packages.DeleteSubrange(index, 1);
  return user.Grant(extra);
}

/// Makes a package of the row and pushes it to the player.
void Offer(const User& user, const ActivityTemplateTableData& row) {
  server::CustomSaveData& saved = SavedOf(user);
  data::CustomPackageItem& package = *saved.add_list();
  // The counter is stored apart from the list, so an id is not given again after its package is
  // gone.
  saved.set_increaseonlyid(saved.increaseonlyid() + 1);
  package.set_onlyid(saved.increaseonlyid());
  package.set_templateid(row.id);
  for (const Article& article : row.goodsJson) {
    data::CommonItem& item = *package.add_itemlist();
    item.set_id(article.id);
    item.set_count(article.count);
  }
  package.set_rechargecode(row.rechargeCode);
  // A row with a product gets no currency price. Its spendmaterial stays unset and reads as a
  // count of 0, which is why Buy tests the recharge code first.
  if (row.rechargeCode == 0 && row.currency) {
    package.mutable_spendmaterial()->set_variable(static_cast<data::Variable>(row.currency->id));
    package.mutable_spendmaterial()->set_count(row.currency->count);
  }
  package.set_duration(user.OnlineSeconds() + row.duration);
  package.set_vipexp(row.vipExp);
  package.set_limitcount(std::max(row.maxCount, 1));
  // Filled last, because the push carries a copy of the finished package, its id and end point
  // included.
  network::CreateCustomPackageResponse push;
  *push.mutable_custompackageitem() = package;
  user.Push(cmd::CreateCustomPackageResponse, push);
}

network::GetCustomPackageResponse List(User& user) {
  network::GetCustomPackageResponse reply;
  *reply.mutable_packagelist() = OpenPackages(user);
  *reply.mutable_received() = SavedOf(user).received();
  return reply;
}

/// The client takes nothing itself: the price is in the reward, as a negative amount.
network::CommonRewardResponse Buy(User& user, const network::BuyCustomPackageEvent& event) {
  const int index = IndexOf(user, event.onlyid());
  const data::CustomPackageItem& package = SavedOf(user).list(index);
  Require(package.templateid() == event.activitytemplateid(), network::StatusIdError);
  Require(package.rechargecode() == 0, network::StatusActivityNotOpen);
  const data::Material& price = package.spendmaterial();
  // The client states the price as it will appear in the reward: for a price of 100 it must send
  // -100.
  Require(event.material().variable() == price.variable() && event.material().count() == -price.count(),
          network::StatusNotMatchMaterial);
  // A price below zero would, once negated, be granted to the player instead of taken.
  Require(price.count() >= 0, network::StatusNotMatchMaterial);
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = HandOver(user, index, {{price.variable(), -price.count()}});
  return reply;
}

/// A package that is gone already, bought or ended here, needs no report.
void ReportEnd(User& user, const network::ReportCustomEndEvent& event) {
  // Searches without dropping ended packages, so one that is due but still stored is checked and
  // erased here.
  auto& packages = *SavedOf(user).mutable_list();
  const auto found = std::ranges::find(packages, event.onlyid(), &data::CustomPackageItem::onlyid);
  if (found == packages.end()) return;
  Require(found->templateid() == event.activitytemplateid(), network::StatusIdError);
  // For a package that ends at 1600, a report is accepted from 1595 seconds online.
  Require(found->duration() <= user.OnlineSeconds() + kOnlineSlack, network::StatusTimeError);
  packages.erase(found);
}

network::CommonRewardResponse ReceiveReward(User& user, const network::ReceivedActivityRewardEvent& event) {
  Require(event.activityid() == kBindingReward, network::StatusActivityNotOpen);
  const auto row = TableDataMgr::GetSingleActivityRewardTableData(kBindingReward);
  auto& received = *SavedOf(user).mutable_received();
  // The received list is what makes the gift a single one; List sends it to the client too.
  Require(std::ranges::find(received, kBindingReward) == received.end(), network::StatusPurchaseCountLimit);
  Require(user.Level() >= row->startLevel, network::StatusLevelError);
  Require(Accounts::BoundPlatforms(user) != 0, network::StatusActivityNotOpen);
  received.Add(kBindingReward);
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant(std::vector<Article>(row->reward.begin(), row->reward.end()));
  return reply;
}

// Here the order's value is the package's onlyid, and its identifier must equal the recharge code.
// A package sold for currency has code 0 and is refused. Nothing is counted until GrantOrder.
void CheckOrder(User& user, const recharge::OrderItemInfo& order) {
  const data::CustomPackageItem& package = SavedOf(user).list(IndexOf(user, order.value()));
  Require(package.rechargecode() != 0 && package.rechargecode() == order.identifier(), network::StatusActivityNotOpen);
  Require(package.buycount() < package.limitcount(), network::StatusPurchaseCountLimit);
}

data::RewardData GrantOrder(User& user, const recharge::OrderItemInfo& order) {
  // Finds the index anew, and passes no price, as the reward holds only the items.
  return HandOver(user, IndexOf(user, order.value()));
}

void OfferForLevel(User& user) {
  for (const auto& row : TableDataMgr::GetAllActivityTemplateTableData()) {
    // The level must match exactly, so a row for level 10 is offered on reaching 10 and not at 11.
    // Several rows for one level give a package each.
    if (row->activityType == kLevelPackage && row->levelLimit == user.Level()) Offer(user, *row);
  }
}

}  // namespace

SERVER_FEATURE(CustomPackages) {
  OnCommand(cmd::GetCustomPackage, List);
  OnCommand(cmd::BuyCustomPackage, Buy);
  OnCommand(cmd::ReportCustomEndRequest, ReportEnd);
  OnCommand(cmd::ReceivedActivityReward, ReceiveReward);
  Orders::Sell(recharge::RechargeItemTypeCustomPackage, {CheckOrder, GrantOrder});
  OnLevelUp(OfferForLevel);
  if (!IsDeveloperServer()) return;
  OnUserControl("custom-package", [](User& user, const Json& arguments) {
    // Offers the row whatever its type or level limit.
    Offer(user, *TableDataMgr::GetSingleActivityTemplateTableData(arguments["templateId"].AsInt()));
  });
}
