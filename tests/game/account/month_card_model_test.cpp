// Month cards as the login data and the shop leave them.

#include "game/account/purchase/month_card_model.h"
#include "framework/timer_mgr.h"
#include "game/app/model_mgr.h"
#include "game/pvp/model/daily_rewards.h"
#include "network.pb.h"
#include "support/ui/interface_test.h"
#include "tables/purchase_terms.h"

// Declared outside the unnamed namespace, or it would name another function, local to this file,
// and fail to link.
void RegisterMonthCardModel();

namespace {

// In seconds, as the cards' ends are; the timer manager takes milliseconds, hence the factor of
// 1000 below.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::int64_t kHour = 3600;

class MonthCards : public InterfaceTest {
 protected:
  MonthCards() {
    TimerMgr::ResetSeverTimestamp(kNow * 1000, 0);
    // Empties the list of models first, so that only the month card model is registered and
    // initialized.
    ModelMgr::Reset();
    RegisterMonthCardModel();
    ModelMgr::Initialize();
    BattleModel::ClearFreeMatchData();
  }
  ~MonthCards() override {
    // Logout goes out while the model is still registered; after Reset it would not hear of it.
    ModelMgr::OnLogout();
    ModelMgr::Reset();
  }

  /// The login data holds a card of that kind that ends then.
  static void Login(config::MonthCardType type, std::int64_t end) {
    network::GetLoginDataResponse login;
    data::MonthCardItem& card = *login.mutable_base()->mutable_monthcard()->add_list();
    card.set_type(type);
    card.set_endtimestamp(end);
    ModelMgr::LoadGameDataFromServer(login);
  }

  // Turns the remaining time back into an end. With no card held the remaining time is 0, and this
  // gives the current time.
  static std::int64_t EndOf(config::MonthCardType type) {
    return MonthCardModel::GetRemainingSeconds(type) + TimerMgr::TimestampSecond();
  }
};

TEST_F(MonthCards, ACardHeldPastItsEndIsExtendedUntilAQueryForgetsIt) {
  Login(config::MonthCardTypeNormal, kNow - kHour);
  // Asking for the remaining seconds does not forget an ended card: it goes negative, and the
  // purchase then adds to the old end, not to the current time.
  EXPECT_EQ(MonthCardModel::GetRemainingSeconds(config::MonthCardTypeNormal), -kHour);
  MonthCardModel::BuyMonthCard(config::MonthCardTypeNormal);
  EXPECT_EQ(EndOf(config::MonthCardTypeNormal), kNow - kHour + MonthCardSeconds::kExtension);

  // Once a query has found it ended, as the shop's does before it offers the card, the next card starts from now.
  Login(config::MonthCardTypeNormal, kNow - kHour);
  // This query changes state: it drops the ended card, so the remaining time goes from -3600 to 0
  // and the next purchase counts as new.
  EXPECT_FALSE(MonthCardModel::HasNormalCard());
  EXPECT_EQ(MonthCardModel::GetRemainingSeconds(config::MonthCardTypeNormal), 0);
  MonthCardModel::BuyMonthCard(config::MonthCardTypeNormal);
  EXPECT_EQ(EndOf(config::MonthCardTypeNormal), kNow + MonthCardSeconds::kNew);
  MonthCardModel::BuyMonthCard(config::MonthCardTypeNormal);
  EXPECT_EQ(EndOf(config::MonthCardTypeNormal), kNow + MonthCardSeconds::kNew + MonthCardSeconds::kExtension);
}

TEST_F(MonthCards, AnExtendedSuperCardDoesNotRefillTheFreeMatches) {
  Login(config::MonthCardTypeSuper, kNow - kHour);
  MonthCardModel::BuyMonthCard(config::MonthCardTypeSuper);
  EXPECT_EQ(EndOf(config::MonthCardTypeSuper), kNow - kHour + MonthCardSeconds::kExtension);
  // The purchase took the path of an extension, so the free matches stay at 0 although the card is
  // valid again.
  EXPECT_EQ(BattleModel::FreeMath().remainingcount(), 0);
  EXPECT_TRUE(MonthCardModel::HasSuperCard());
}

}  // namespace
