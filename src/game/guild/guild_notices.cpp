/*
 * Fills in and answers the small guild dialogs. GuildNotice::OnCreate wires the two buttons for
 * all of them and sends the confirm button to the virtual Confirm: a dialog that only informs
 * keeps the base version and closes, while one that asks overrides it. The name of the guild or
 * member is put into the text at each showing.
 */
#include "game/guild/guild_notices.h"

#include "base/debug.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_ui_ctrl.h"

REGISTER_COMPONENT(CreateGuildSuccessUICtrl)
REGISTER_COMPONENT(JoinGuildSuccessUICtrl)
REGISTER_COMPONENT(BeKickOutGuildUICtrl)
REGISTER_COMPONENT(ExitGuildUICtrl)
REGISTER_COMPONENT(GuildAppointLeaderUICtrl)
REGISTER_COMPONENT(GuildRemoveMemberUICtrl)

namespace {

constexpr TextId kFoundedText{214000008}, kJoinedText{214000135}, kRemovedText{214000059}, kRemoveQuestion{214000056};
constexpr int kQuitEvent = 1821, kRemoveEvent = 11713;

}  // namespace

void GuildNotice::OnCreate() {
  confirmButton->onClick.Add(this, [this] {
    // While the window is closing, a second tap must not reach Confirm, or it would run the
    // callback or send the request once more.
    if (!IsClosing()) Confirm();
  });
  cancelButton->onClick.Add(this, [this] { OnCloseButtonClick(); });
}

void CreateGuildSuccessUICtrl::OnShow(const std::string& guildName) {
  TextExpansion::SetText(contentText, kFoundedText, guildName);
}

void CreateGuildSuccessUICtrl::OnHide() { Debug::Log("确认公会创建成功!"); }

void JoinGuildSuccessUICtrl::OnShow(const std::string& guildName) {
  TextExpansion::SetText(contentText, kJoinedText, guildName);
}

void BeKickOutGuildUICtrl::OnShow(const std::string& guildName) {
  TextExpansion::SetText(contentText, kRemovedText, guildName);
}

void BeKickOutGuildUICtrl::OnHide() { Debug::Log("确定自己被踢出公会!"); }

void ExitGuildUICtrl::Confirm() {
  confirmButton->SetInteractable(false);  // the server would refuse a second request
  // The count, the hiding of the guild's home screen and that of this dialog all wait for the
  // request's callback, not for the tap.
  GuildModel::RequestLeaveGuild(Guarded(this, [this] {
    GameAnalysisMgr::GameAnalysisMethod(kQuitEvent);
    Debug::Log("点击了确认退出公会按钮!");
    UIMgr::HideUI<GuildUICtrl>();
    Hide();
  }));
}

void GuildAppointLeaderUICtrl::OnShow(const std::string& memberName, TextId question, Action callback) {
  TextExpansion::SetText(contentText, question, memberName);
  callback_ = std::move(callback);
}

void GuildAppointLeaderUICtrl::Confirm() {
  // The callback runs while the dialog is still open; the cancel button closes without running it.
  GuildModel::Run(callback_);
  Close();
}

void GuildRemoveMemberUICtrl::OnShow(const std::string& memberName, Action callback) {
  GuildAppointLeaderUICtrl::OnShow(memberName, kRemoveQuestion, std::move(callback));
}

void GuildRemoveMemberUICtrl::Confirm() {
  Debug::Log("踢掉选中的玩家!");
  GameAnalysisMgr::GameAnalysisMethod(kRemoveEvent);
  GuildAppointLeaderUICtrl::Confirm();
}
