// Vuzi, who is Duva on the wire, the skins, and the player's action points.

#include "server/camp/camp.h"
#include "server/feature.h"
#include "tables/object_ids.h"

namespace {

// Values of a skin row's `unlockType`: this one is given to each new player, the next can be
// bought.
constexpr int kDefaultSkin = 1;
constexpr int kSoldSkin = 2;
constexpr int64_t kGiftWindowSeconds = 24 * 60 * 60;

data::DuvaData& VuziOf(const User& user) { return user.GameField<&data::GameData::mutable_duvadata>(); }
// Looking a skin up with `[]` inserts it as false when missing, so a skin is owned when its value
// is true, not when its key is present.
auto& SkinsOf(const User& user) { return *user.CampField<&data::CampData::mutable_skindata>().mutable_skin(); }
bool IsForVuzi(const SkinTableData& skin) { return KindOfObject(skin.itemId) == ObjectKind::kVuzi; }

void GiveDefaultSkins(User& user) {
  for (const auto& skin : TableDataMgr::GetAllSkinTableData()) {
    if (skin->unlockType != kDefaultSkin) continue;
    SkinsOf(user)[skin->id] = true;
    // Vuzi wears his default skin at once, the last in the table if there are several; other
    // default skins are only owned.
    if (IsForVuzi(*skin)) VuziOf(user).set_skinid(skin->id);
  }
}

void BuySkin(User& user, const network::BuySkinEvent& event) {
  const auto skin = TableDataMgr::TryGetSingleSkinTableData(event.skinid());
  // A sold row without a cost is refused here, before the cost is read below.
  Require(skin && skin->unlockType == kSoldSkin && skin->cost, network::StatusIdError);
  Require(!SkinsOf(user)[skin->id], network::StatusDuplicateKey);
  // The client sends the spending as a negative change: a price of 300 must come as -300, which
  // `Add` then applies as it stands.
  Require(event.spend().variable() == skin->cost->id && event.spend().count() == -skin->cost->count,
          network::StatusNotMatchMaterial);
  user.Add(event.spend());
  SkinsOf(user)[skin->id] = true;
}

void UseSkin(User& user, const network::UseSkinEvent& event) {
  const auto skin = TableDataMgr::TryGetSingleSkinTableData(event.skinid());
  Require(skin && SkinsOf(user)[skin->id], network::StatusIdError);
  if (IsForVuzi(*skin))
    VuziOf(user).set_skinid(skin->id);
  else
    Camp::ObjectAt(user, event.object()).set_skinid(skin->id);
}

void Feed(User& user, const network::DuvaDevourEvent& event) {
  // The food leaves the camp as it is lifted, and its object id picks the row.
  const auto food = TableDataMgr::TryGetSinglePetsDevourTableData(Camp::Lift(user, event.object()).id());
  Require(food, network::StatusIdError);
  data::DuvaData& vuzi = VuziOf(user);
  const uint32_t satiety = vuzi.satiety() + food->addFeed;
  // At least 1, because it divides below. With a meal of 100, a satiety of 80 and a food worth 50
  // make 130: one meal is paid in action points and 30 stays.
  const uint32_t meal = std::max(1, ConstValue(GameConst::kVuziMealProgress));
  vuzi.set_lightningcount(vuzi.lightningcount() + satiety / meal * ConstValue(GameConst::kVuziMealActionPoints));
  vuzi.set_satiety(satiety % meal);
}

void TakeLightning(User& user, const network::ReceiveDuvaOutputEvent& event) {
  data::DuvaData& vuzi = VuziOf(user);
  // Part of the store may be taken: 5 out of 8 leaves 3. The check keeps the subtraction from
  // going below zero.
  Require(event.addcount() <= vuzi.lightningcount(), network::StatusLightningError);
  vuzi.set_lightningcount(vuzi.lightningcount() - event.addcount());
  user.Add(data::VariableLightning, event.addcount());
}

void CloseGiftWindow(User& user) {
  data::DuvaSocialOutputInfo& gifts = *VuziOf(user).mutable_socialoutput();
  // A window opened at 1000 closes at 87400 exactly. Clearing resets both the count and the start.
  if (gifts.time() + kGiftWindowSeconds <= ServerTime::Now()) gifts.Clear();
}

void TakeVisitGift(User& user) {
  // Repeated here because a player may stay online past the end of his window.
  CloseGiftWindow(user);
  data::DuvaSocialOutputInfo& gifts = *VuziOf(user).mutable_socialoutput();
  Require(std::cmp_less(gifts.count(), ConstValue(GameConst::kVisitRewardLimit)), network::StatusLightningError);
  // The first gift opens the window, and later ones do not extend it.
  if (gifts.time() == 0) gifts.set_time(ServerTime::Now());
  const int gift = ConstValue(GameConst::kVisitRewardActionPoints);
  // Counts action points, not visits: with a limit of 20 and gifts of 5, the fifth visit is
  // refused.
  gifts.set_count(gifts.count() + gift);
  user.Add(data::VariableLightning, gift);
}

void Rename(User& user, const network::UpdateDuvaNameEvent& event) {
  // Measured in bytes, so a name in a script of several bytes a letter may have fewer letters.
  Require(event.name().size() <= User::kLongestNickname, network::StatusRequestError);
  VuziOf(user).set_name(event.name());
}

void BuyLightning(User& user, const network::BuyLightningEvent& event) {
  // Widened to 64 bits before multiplying, so a large count cannot overflow an int. At a price of
  // 2, 30 points must come with 60 diamonds.
  Require(event.spenddiamond() == int64_t{event.buycount()} * ConstValue(GameConst::kActionPointPrice),
          network::StatusDiamondNotMatch);
  user.Spend(data::VariableDiamond, event.spenddiamond());
  user.Add(data::VariableLightning, event.buycount());
}

network::LightningRecoverResponse RecoverLightning(User& user) {
  network::LightningRecoverResponse reply;
  *reply.mutable_lightning() = user.Lightning();
  return reply;
}

}  // namespace

SERVER_FEATURE(Companion) {
  OnNewUser(GiveDefaultSkins);
  OnLoginData(CloseGiftWindow);
  OnCommand(cmd::BuySkin, BuySkin);
  OnCommand(cmd::UseSkin, UseSkin);
  OnCommand(cmd::DuvaDevour, Feed);
  OnCommand(cmd::ReceiveDuvaOutput, TakeLightning);
  OnCommand(cmd::DuvaSocial, TakeVisitGift);
  OnCommand(cmd::UpdateDuvaName, Rename);
  OnCommand(cmd::BuyLightning, BuyLightning);
  OnCommand(cmd::LightningRecover, RecoverLightning);
}
