// The chests that the stars of attacks open. The client counts them up by the clock, and reports that.

#include "server/feature.h"

namespace {

void FillChest(const User& user) {
  auto& items = *user.Defence().mutable_starreward()->mutable_reward();
  items.Clear();
  for (const Article& award :
       TableDataMgr::GetSingleRankTableDataByTrophy(user.Amount(data::VariablePVPPoints))->fiveStarAward) {
    config::Item& item = *items.Add();
    item.set_id(award.id);
    item.set_count(award.count);
  }
}

/// How far the client's clock may be ahead, in seconds.
constexpr int64_t kClockSlack = 5;

/// The client adds the chances by the clock, one each interval up to the limit, and fills the chest of the first by
/// the rank of the moment. The server does the same by its own clock, and keeps what the client sends only where it
/// asks for less: its stars are the server's, and so is the chest.
void Refresh(User& user, const network::UpdatePVPStarRewardEvent& event) {
  data::PVPStarsReward& chests = *user.Defence().mutable_starreward();
  const int64_t interval = ConstValue(GameConst::kStarChestSeconds);
  const int64_t limit = ConstValue(GameConst::kStarChestLimit);
  const int64_t now = ServerTime::Now() + kClockSlack;
  const int64_t held = chests.count();
  if (held >= limit || now < chests.nextrefreshtime() || interval <= 0) return;
  const int64_t due = std::min(held + 1 + (now - chests.nextrefreshtime()) / interval, limit);
  const int64_t count = std::min<int64_t>(event.data().count(), due);
  if (count <= held) return;
  if (held == 0 || chests.reward().empty()) FillChest(user);
  chests.set_count(static_cast<uint32_t>(count));
  chests.set_nextrefreshtime(count < limit ? chests.nextrefreshtime() + (count - held) * interval : ServerTime::Now());
}

network::ObtainPVPStarRewardResponse Claim(User& user) {
  data::PVPStarsReward& chests = *user.Defence().mutable_starreward();
  const uint32_t price = ConstValue(GameConst::kStarsPerChest);
  Require(chests.count() > 0 && chests.stars() >= price, network::StatusRewardError);
  network::ObtainPVPStarRewardResponse reply;
  *reply.mutable_reward() = user.Grant(chests.reward());

  // The clock has stood still while all chests were waiting.
  if (std::cmp_greater_equal(chests.count(), ConstValue(GameConst::kStarChestLimit))) {
    chests.set_nextrefreshtime(ServerTime::Now() + ConstValue(GameConst::kStarChestSeconds));
  }
  chests.set_count(chests.count() - 1);
  chests.set_stars(chests.count() > 0 ? chests.stars() - price : 0);
  FillChest(user);
  *reply.mutable_data() = chests;
  return reply;
}

}  // namespace

SERVER_FEATURE(StarReward) {
  OnCommand(cmd::UpdatePVPStarReward, Refresh);
  OnCommand(cmd::ObtainPVPStarReward, Claim);
}
