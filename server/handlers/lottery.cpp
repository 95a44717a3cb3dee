// The deluxe lottery: draws rolled by the Lottery weights, the lucky value and the free draw.

#include "server/core/weighted.h"
#include "server/feature.h"

namespace {

/// A show on the client has seven places.
constexpr int kMostObjectsPerDraw = 7;
constexpr int kLowestRarity = 2;
constexpr int kHighestRarity = 5;
/// How far the client's clock may be off, in seconds.
constexpr int64_t kClockSlack = 5;

// Hands out a reference into the user's own game data, so what a caller sets through it changes
// the saved game directly. The mutable accessor also creates the lottery message if there is none
// yet.
data::LotteryData& LotteryOf(const User& user) {
  return *user.GameField<&data::GameData::mutable_shop>().mutable_lottery();
}

using Rows = std::vector<Ref<const LotteryTableData>>;

// The weight column is passed as a pointer to member, so one filter serves both the ordinary draws
// and the lucky reward.
Rows PoolFor(const User& user, int LotteryTableData::* weight) {
  Rows pool;
  for (const auto& row : TableDataMgr::GetAllLotteryTableData()) {
    if (row->rarity < kLowestRarity || row->rarity > kHighestRarity || (*row).*weight <= 0) continue;
    // An end level of 0 means no upper bound: a row from 5 to 0 is open to level 5 and above.
    if (user.Level() < row->startLevel || (row->endLevel > 0 && user.Level() > row->endLevel)) continue;
    pool.push_back(row);
  }
  return pool;
}

// Each draw is made from the same pool, so one object can come up more than once.
std::vector<Article> Roll(const User& user, int draws, int LotteryTableData::* weight) {
  const Rows pool = PoolFor(user, weight);
  std::vector<Article> drawn;
  for (int i = 0; i < std::min(draws, kMostObjectsPerDraw); ++i) {
    const auto row = DrawByWeight(pool, weight);
    Require(static_cast<bool>(row), network::StatusLotteryTypeError);
    drawn.push_back({row->objectId, 1});
  }
  return drawn;
}

/// The client takes the price after the reply, so the reply does not hold it.
network::PlayLotteryResponse Play(User& user, const network::PlayLotteryEvent& event) {
  data::LotteryData& lottery = LotteryOf(user);
  const bool many = event.type() == network::LotteryPlayTypeConsecutive;
  const int draws = ConstValue(many ? GameConst::kMultipleDrawCount : GameConst::kSingleDrawCount);
  if (event.free()) {
    Require(!many && !event.has_supplies(), network::StatusLotteryTypeError);
    Require(lottery.nextfreetime() <= ServerTime::Now() + kClockSlack, network::StatusTimeError);
    // Counted from now, not from the time that was due, so a free draw taken late moves the next
    // one back as well.
    lottery.set_nextfreetime(ServerTime::Now() + ConstValue(GameConst::kFreeDrawSeconds));
  } else {
    const data::Material& paid = event.supplies();
    // Paid in the lottery currency, a draw costs one unit; in diamonds, the price comes from the
    // constants.
    const int price = paid.variable() == data::VariableLottery
                          ? draws
                          : ConstValue(many ? GameConst::kMultipleDrawPrice : GameConst::kSingleDrawPrice);
    Require(paid.variable() == data::VariableLottery || paid.variable() == data::VariableDiamond,
            network::StatusLotteryTypeError);
    // The client sends the price as a change to its stock, so 10 draws paid in the lottery
    // currency must arrive as -10.
    Require(paid.count() == -price, network::StatusLessLotteryCount);
    user.Spend(paid.variable(), price);
  }
  network::PlayLotteryResponse reply;
  *reply.mutable_reward() = user.Grant(Roll(user, draws, &LotteryTableData::lotteryWeight));
  // The reply carries what this play adds, while the saved value below is the running total.
  reply.set_luckyvalue(draws);
  lottery.set_luckyvalue(lottery.luckyvalue() + draws);
  lottery.set_lotterycount(lottery.lotterycount() + draws);
  return reply;
}

network::CommonRewardResponse ClaimLucky(User& user) {
  data::LotteryData& lottery = LotteryOf(user);
  const auto threshold = static_cast<uint32_t>(ConstValue(GameConst::kLuckyValuePerChest));
  Require(threshold > 0 && lottery.luckyvalue() >= threshold, network::StatusLessLotteryCount);
  // What exceeds the threshold is kept: with a threshold of 100, a value of 250 leaves 150, enough
  // for another claim.
  lottery.set_luckyvalue(lottery.luckyvalue() - threshold);
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant(Roll(user, 1, &LotteryTableData::luckyRewardWeight));
  return reply;
}

}  // namespace

SERVER_FEATURE(Lottery) {
  OnCommand(cmd::PlayLottery, Play);
  OnCommand(cmd::GetLuckyValueReward, ClaimLucky);
  // Called only to create the message, so that the login data holds it even for a player who has
  // never drawn.
  OnLoginData([](User& user) { LotteryOf(user); });
}
