// The seven-day sign-in. A player's week begins on the day on which the screen can first show.
#include "server/feature.h"

namespace {

constexpr int kFirstLevel = 8;
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

struct Day {
  Article gift;
  int deposit;
};
// A day's position here is the index that the client sends and the index of its entry in the
// stored list, so the two must stay equally long. The deposits add up to 100 diamonds.
constexpr Day kDays[] = {{{520301, 3}, 5},  {{100303, 2}, 5},  {{701002, 1}, 10}, {{720202, 2}, 10},
                         {{700101, 1}, 15}, {{701003, 1}, 15}, {{520203, 1}, 40}};
constexpr int kDayCount = std::size(kDays);

data::NoviceWelfareData& WelfareOf(const User& user) {
  return *user.Record<server::NoviceWelfareSaveData>().mutable_data();
}

void AddReward(data::SignCommonItem& day, const Article& reward) {
  data::CommonItem& item = *day.add_reward();
  item.set_id(reward.id);
  item.set_count(reward.count);
}

void StartWeek(const User& user, int today) {
  data::NoviceWelfareData& welfare = WelfareOf(user);
  welfare.Clear();
  // Today counts from 1 and is itself part of the week: day 1 leaves six more days after tonight,
  // day 7 none.
  welfare.set_endtimestamp(ServerTime::EndOfDay() + (kDayCount - today) * kSecondsPerDay);
  welfare.mutable_banklist();
  for (const Day& day : kDays) {
    data::SignCommonItem& entry = *welfare.add_list();
    AddReward(entry, day.gift);
    AddReward(entry, {data::VariableDiamond, day.deposit});
  }
}

network::GetNoviceWelfareResponse GetWelfare(User& user) {
  network::GetNoviceWelfareResponse reply;
  if (user.Level() < kFirstLevel) return reply;
  if (WelfareOf(user).list().empty()) StartWeek(user, 1);
  *reply.mutable_welfare() = WelfareOf(user);
  return reply;
}

/// The last day also empties the bank.
network::CommonRewardResponse SignIn(User& user, const network::GetSignInRewardEvent& event) {
  data::NoviceWelfareData& welfare = WelfareOf(user);
  Require(!welfare.list().empty(), network::StatusNoviceWelfareNoData);
  Require(ServerTime::Now() < welfare.endtimestamp(), network::StatusNoviceWelfareOutOfPeriod);
  // Whole days left, counted back from the last index: with 4.5 days left it is 6 - 4 = 2, the
  // third day. The 1 taken off puts exactly 86400 seconds left into the last day, not the one
  // before.
  const int64_t todayIndex = kDayCount - 1 - (welfare.endtimestamp() - 1 - ServerTime::Now()) / kSecondsPerDay;
  Require(event.maxindex() <= todayIndex, network::StatusNoviceWelfareNotInReceiveTime);

  data::WelfareBank& bank = *welfare.mutable_banklist();
  std::vector<Article> gifts;
  // Days missed earlier in the week are made up here, as every unclaimed day up to the one asked
  // for is paid.
  for (int index = 0; std::cmp_less_equal(index, event.maxindex()); ++index) {
    if (welfare.list(index).receiveflag()) continue;
    welfare.mutable_list(index)->set_receiveflag(true);
    gifts.push_back(kDays[index].gift);
    bank.set_diamond(bank.diamond() + kDays[index].deposit);
  }
  // With no new gift, no flag or deposit has changed either, and a repeated last day stops before
  // the bank is paid again.
  Require(!gifts.empty(), network::StatusNoviceWelfareRepeatToReceive);
  // The loop has by now added the last day's own deposit, so the payout includes it.
  if (event.maxindex() == kDayCount - 1) {
    gifts.push_back({data::VariableDiamond, static_cast<int>(bank.diamond())});
    bank.Clear();
  }
  network::CommonRewardResponse reply;
  *reply.mutable_reward() = user.Grant(gifts);
  return reply;
}

}  // namespace

SERVER_FEATURE(SignIn) {
  OnCommand(cmd::GetNoviceWelfare, GetWelfare);
  OnCommand(cmd::NoviceSignIn, SignIn);
  OnUserControl("sign-in-day", [](User& user, const Json& arguments) { StartWeek(user, arguments["day"].AsInt()); });
}
