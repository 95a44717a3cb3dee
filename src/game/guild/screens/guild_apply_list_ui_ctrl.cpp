/*
 * Shows the applicants to the player's guild and sends the answers to them. A cell raises an event
 * with itself as the argument, and the window reads the applicant from it and makes the request.
 * The list is drawn from the shared GuildModel::guildApplyList, so Redraw follows each answer and
 * each pushed change.
 */
#include "game/guild/screens/guild_apply_list_ui_ctrl.h"

#include "game/guild/guild_membership.h"
#include "game/guild/guild_replies.h"

REGISTER_COMPONENT(GuildApplyListUI_Item)
REGISTER_COMPONENT(GuildApplyListView)
REGISTER_COMPONENT(GuildApplyListUICtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr TextId kAcceptedText{214000063}, kAllRefusedText{214000067};
constexpr int kRefuseTapEvent = 11705, kAgreeEvent = 11706, kRefuseEvent = 11707, kRefuseAllEvent = 1834;

}  // namespace

void GuildApplyListUI_Item::Show(const GuildApplyListUI_ItemData& applicant) {
  data_ = applicant;
  avatar->ShowAvatar(applicant.url, applicant.level, false);
  ShowMonthCard(*avatar, *nameText, applicant.isAdvanceMonthCard);
  nameText->SetText(applicant.name);
  trophyText->SetText(std::to_string(applicant.trophyCount));
}

void GuildApplyListUI_Item::OnAwake() {
  // The handlers are attached once and pass the cell, not an applicant, so a cell that Show fills
  // again answers for whoever it shows at the tap.
  agreeButton->onClick.Add(this, [this] {
    Event_AgreeApply.Raise(*this);
    GameAnalysisMethod(kAgreeEvent);
  });
  refuseButton->onClick.Add(this, [this] {
    Event_RefuseApply.Raise(*this);
    GameAnalysisMethod(kRefuseTapEvent);
  });
}

void GuildApplyListUICtrl::OnCreate() {
  view->deleteAllButton->onClick.Add(this, &GuildApplyListUICtrl::RefuseAll);
  GuildModel::Event_ApplyListChange.Add(this, [this] {
    // A push may come while the window is not running; it is drawn only when it is.
    if (IsRunning()) Redraw();
  });
  view->applyList->OnNewCell<GuildApplyListUI_Item>([this](GuildApplyListUI_Item& cell) {
    cell.Event_AgreeApply.Add(this, [this](GuildApplyListUI_Item& row) { Agree(row.Data()); });
    cell.Event_RefuseApply.Add(this, [this](GuildApplyListUI_Item& row) { Refuse(row.Data().userId); });
  });
}

void GuildApplyListUICtrl::OnCloseButtonClick() {
  // The caller's callback runs before the window closes, also after RefuseAll, which ends by this
  // same route.
  GuildModel::Run(callback);
  Close();
}

void GuildApplyListUICtrl::Redraw() {
  view->applyList->Fill<GuildApplyListUI_Item>(
      GuildModel::guildApplyList, [](GuildApplyListUI_Item& cell, const auto& applicant) { cell.Show(applicant); });
  view->noPeopleApplyText->SetActive(GuildModel::guildApplyList.empty());
}

void GuildApplyListUICtrl::Agree(const GuildApplyListUI_ItemData& applicant) {
  GameAnalysisMethod(kAgreeEvent);
  // A full guild is told at once from the local record, and no request goes out. The record must
  // exist here.
  if (GuildModel::guildData->IsFull()) return GuildModel::ShowTip(GuildModel::kGuildFullText);
  // The name is copied, because `applicant` refers to the cell's data, which may belong to someone
  // else when the reply comes. The list is redrawn whether or not the applicant was accepted.
  GuildModel::RequestAgreeJoinApply(applicant.userId, Guarded(this, [this, name = applicant.name](bool accepted) {
                                      if (accepted) GuildModel::ShowTip(kAcceptedText, name);
                                      Redraw();
                                    }));
}

void GuildApplyListUICtrl::Refuse(int userId) {
  GameAnalysisMethod(kRefuseEvent);
  GuildModel::RequestRefuseJoinApply(userId, Guarded(this, [this] { Redraw(); }));
}

void GuildApplyListUICtrl::RefuseAll() {
  // The count, the tip and the closing belong to the request's callback, so a tap alone leaves the
  // window open.
  GuildModel::RequestRefuseAllJoinApply(Guarded(this, [this] {
    GameAnalysisMethod(kRefuseAllEvent);
    GuildModel::ShowTip(kAllRefusedText);
    OnCloseButtonClick();
  }));
}
