/*
 * Fills the report of attacks on the defence map with a row for each and the sum of their trophy
 * changes, then has the records marked as seen. Its check button closes the report and opens the
 * battle window on the defences.
 */
#include "game/pvp/screens/be_attacked_show_ui_ctrl.h"

#include "framework/math_util.h"
#include "game/pvp/battle_info_and_mail_ui_ctrl.h"
#include "game/pvp/hud/battle_texts.h"
#include "game/pvp/model/combat_records.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(BeAttackedShowItem)
REGISTER_COMPONENT(BeAttackedShowUICtrl)
REGISTER_COMPONENT(BeAttackedShowView)

namespace {

constexpr TextId kDiolagText{209000046};
constexpr TextId kFinalTrophyChangeText{209000047};
constexpr ResultColours kHeld{"CFBEA4", "C0AB8D", "7F582A", "906F49", ""};
constexpr ResultColours kFailed{"D8AE97", "DD6D59", "652113", "7F4839", ""};

void ShowTrophies(Label& label, int change, bool asLoss) {
  // A loss needs no added sign, since std::to_string writes the minus itself: -12 gives "-12".
  label.SetText(asLoss ? std::to_string(change) : BattleTexts::Trophies(change));
  label.SetColor(ColorUtil::ParseHexString(asLoss ? "FF7777" : "FFFFFF"));
}

}  // namespace

void BeAttackedShowItem::Refresh(const BeAttackedShowData& report) {
  // Two labels share the name's place. Both are switched on every refresh, because a reused row
  // may have shown the other kind of player.
  superFrame->SetActive(report.isSuperMonthCard);
  superPlayerName->SetActive(report.isSuperMonthCard);
  playerName->SetActive(!report.isSuperMonthCard);
  (report.isSuperMonthCard ? superPlayerName : playerName)->SetText(report.nickName);
  avatar->ShowAvatar(report.avatarURL, report.level, /*clickable=*/false);
  ShowResult(/*attacked=*/false, report.held, report.battleTime, kHeld, kFailed);
  // The colour follows the outcome, not the sign: a failed defence with a change of 0 is still
  // drawn as a loss.
  ShowTrophies(*trophyCount, report.trophyChange, !report.held);
}

void BeAttackedShowUICtrl::OnCreate() {
  TextExpansion::SetText(view->diolagText, kDiolagText);
  TextExpansion::SetText(view->finalTrophyChangeText, kFinalTrophyChangeText);
  view->checkButton->onClick.Add(this, [this] {
    Hide();
    UIMgr::ShowUI<BattleInfoAndMailUICtrl>(BattleInfoAndMailEnum::Defense);
  });
}

void BeAttackedShowUICtrl::OnShow(const std::vector<BeAttackedShowData>& reports) {
  view->scrollView->Fill<BeAttackedShowItem>(reports,
                                             [](auto& row, const BeAttackedShowData& report) { row.Refresh(report); });
  int sum = 0;
  for (const BeAttackedShowData& report : reports) sum += report.trophyChange;
  // The total goes by its sign instead: 5 and -12 make -7, a loss, while an empty list or a sum of
  // 0 is drawn as a gain.
  ShowTrophies(*view->finalTrophyChange, sum, sum < 0);
  BattleModel::WatchDefensiveCombatRrcord();
}
