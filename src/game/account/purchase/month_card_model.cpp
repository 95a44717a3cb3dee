#include "game/account/purchase/month_card_model.h"

#include "framework/timer_mgr.h"
#include "game/app/model_mgr.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/pvp/battle_model.h"
#include "network.pb.h"
#include "tables/purchase_terms.h"

namespace MonthCardModel {
namespace {

/// The server second at which each card ends.
std::map<config::MonthCardType, std::int64_t> monthDic;

bool IsRunning(config::MonthCardType type) {
  if (GetRemainingSeconds(type) <= 0) monthDic.erase(type);
  return monthDic.contains(type);
}

void Load(const network::GetLoginDataResponse& serverData) {
  for (const data::MonthCardItem& card : serverData.base().monthcard().list())
    monthDic[card.type()] = card.endtimestamp();
}

}  // namespace

bool HasNormalCard() { return IsRunning(config::MonthCardTypeNormal); }
bool HasSuperCard() { return IsRunning(config::MonthCardTypeSuper); }
bool HasMothlyCard() { return HasNormalCard() || HasSuperCard(); }

std::int64_t GetRemainingSeconds(config::MonthCardType type) {
  const auto card = monthDic.find(type);
  return card != monthDic.end() ? card->second - TimerMgr::TimestampSecond() : 0;
}

std::chrono::seconds GetRemainingTime(config::MonthCardType type) {
  return std::chrono::seconds(GetRemainingSeconds(type));
}

void BuyMonthCard(config::MonthCardType type) {
  // A card still held is extended from its end, even when that has passed: only a query forgets an ended card, and
  // the shop asks before it offers one, so a card bought there after it ended starts from now.
  if (monthDic.contains(type)) {
    monthDic[type] += MonthCardSeconds::kExtension;
    return;
  }
  monthDic[type] = std::int64_t{TimerMgr::TimestampSecond()} + MonthCardSeconds::kNew;
  if (type != config::MonthCardTypeSuper) return;
  BattleModel::UpdateFreeMatchData();
  BiologicalRecoveryModel::TryAddBiologicalToRecoverList();
}

}  // namespace MonthCardModel

void RegisterMonthCardModel() {
  using namespace MonthCardModel;
  ModelMgr::RegisterModel({.LoadGameDataFromServer = Load});
  ModelMgr::RegisterDisconnect({.OnManualReconnection = Load});
  ModelMgr::RegisterLogout({.Logout = [] { monthDic.clear(); }});
}
