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

/// The client adds the chances by the clock and rolls the chest of the first one, so its record stands as sent.
void Refresh(User& user, const network::UpdatePVPStarRewardEvent& event) {
  *user.Defence().mutable_starreward() = event.data();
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
