// The companion's gifts from visits, which belong to the account that earned them.
#include "game/companion/vuzi_model.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "framework/timer_mgr.h"
#include "game/app/model_mgr.h"
#include "network.pb.h"
#include "support/ui/interface_test.h"
#include "tables/game_constants.h"
#include "tables/table_data_mgr.h"

void RegisterVuziModel();

namespace {

constexpr int64_t kServerNow = 1'700'000'000'000;
/// Far more rolls than a gift needs, at the table's odds.
constexpr int kRolls = 64;

class VisitGifts : public InterfaceTest {
 protected:
  VisitGifts() {
    TimerMgr::ResetSeverTimestamp(kServerNow, 0);
    Random::Seed(7);
    ModelMgr::Reset();
    RegisterVuziModel();
    ModelMgr::Initialize();
  }
  ~VisitGifts() override {
    VuziModel::CanGetAp = false;
    ModelMgr::Reset();
  }

  /// Whether one visit brings a gift, however the rolls fall.
  static bool AVisitBringsAGift() {
    VuziModel::CanGetAp = true;
    for (int roll = 0; roll < kRolls && VuziModel::CanGetAp; ++roll) VuziModel::CheckVisitOtherGetAP();
    return !VuziModel::CanGetAp;
  }
};

TEST_F(VisitGifts, AnAccountAtItsLimitLeavesTheNextAccountOnTheDeviceItsOwnGifts) {
  AllowError("乌兹回复了一点体力交互");  // the gift's report, with no server to take it
  network::GetLoginDataResponse atLimit;
  data::DuvaSocialOutputInfo& gifts = *atLimit.mutable_game()->mutable_duvadata()->mutable_socialoutput();
  gifts.set_count(ConstValue(GameConst::kVisitRewardLimit));
  gifts.set_time(static_cast<int>(TimerMgr::TimestampSecond()));
  ModelMgr::LoadGameDataFromServer(atLimit);
  EXPECT_FALSE(AVisitBringsAGift());

  // An account that has had no gift yet: its login data has no count at all.
  ModelMgr::OnLogout();
  ModelMgr::LoadGameDataFromServer(network::GetLoginDataResponse{});
  EXPECT_TRUE(AVisitBringsAGift());
}

}  // namespace
