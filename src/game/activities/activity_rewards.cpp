/*
 * Checks a price against the player's supplies, and passes a server reward on, first to be
 * received and then to be shown.
 */
#include "game/activities/activity_rewards.h"

#include "game/common/com_util/supplies.h"
#include "game/common/object_info.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"

bool CheckCanPay(const Article& price) {
  constexpr TextId kShortageText{217000112};
  // One id serves twice: as the variable that is checked and as the object whose name fills the
  // tip.
  const auto currency = static_cast<data::Variable>(price.id);
  if (ComUtil::AreSuppliesSufficient(currency, price.count)) return true;
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kShortageText, ObjectInfo(price.id).Name));
  return false;
}

void ReceiveAndShowReward(const data::RewardData& reward) {
  ComUtil::ReceiveServerReward(reward);
  ComUtil::ShowGainNewObjectUI(reward);
}
