/*
 * Picks the new defences out of the stored combat records, copies what the summary needs into
 * plain values and opens the window with them. With no new defence, no window opens.
 */
#include "game/pvp/be_attacked_show_model.h"

#include <algorithm>

#include "game/pvp/model/combat_records.h"
#include "game/pvp/screens/be_attacked_show_ui_ctrl.h"
#include "l10n/time_texts.h"

namespace BeAttackedShowModel {
namespace {

BeAttackedShowData GetCombatRecordData(const CombatRecordItemData& record) {
  // Only records that pass IsNewDefence come here, so the other player is the one who attacked.
  const data::PlayerData& attacker = record.OtherPlayer();
  return {.onlyId = record.serverData.id(),
          .isSuperMonthCard = attacker.supermonthcardflag(),
          .avatarURL = attacker.avatarurl(),
          .level = static_cast<int>(attacker.level()),
          .nickName = attacker.nickname(),
          .battleTime = ComUtil::ConverTimestampToTimeString(record.serverData.finishtimestamp()),
          .trophyChange = record.OwnTrophyChange(),
          .held = record.OwnSideWon()};
}

std::vector<BeAttackedShowData> SelectToShow() {
  std::vector<BeAttackedShowData> reports;
  for (const auto& record : BattleModel::CombatRecord()) {
    // A battle stored twice is reported once, and its first copy wins: the ids a, b, a give the
    // reports a, b.
    const bool listed = std::ranges::count(reports, record->serverData.id(), &BeAttackedShowData::onlyId) > 0;
    if (!listed && BattleModel::IsNewDefence(*record)) reports.push_back(GetCombatRecordData(*record));
  }
  return reports;
}

}  // namespace

void CheckNoviceBenfit() {
  const std::vector<BeAttackedShowData> dataList = SelectToShow();
  if (!dataList.empty()) UIMgr::ShowUI<BeAttackedShowUICtrl>(dataList);
}

}  // namespace BeAttackedShowModel
