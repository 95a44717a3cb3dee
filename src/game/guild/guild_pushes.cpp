// Changes that others make to the player's guild.
#include "game/account/dialogs/choose_country_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/chat/chat_model.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_notices.h"
#include "game/guild/guild_replies.h"
#include "game/guild/screens/guild_apply_list_ui_ctrl.h"
#include "game/guild/screens/guild_choosers.h"
#include "game/guild/screens/guild_forms.h"
#include "game/tasks/task_mgr.h"

namespace GuildModel {
namespace {

constexpr int kJoinedEvent = 11708;

// Takes the screens in the order given and hides only those that are open. The void() branch gives
// both sides of the conditional the same type when there is nothing to hide.
template <class... Screens>
void HideIfOpen() {
  ((UIMgr::IsOpen<Screens>() ? UIMgr::HideUI<Screens>() : void()), ...);
}

// Closes what only a president or vice president may use. The country chooser comes from the
// account dialogs, so it and the other choosers are touched only while the guild editor is open.
void CloseOfficersScreens() {
  HideIfOpen<GuildAppointLeaderUICtrl, GuildRemoveMemberUICtrl>();
  if (UIMgr::IsOpen<GuildEditorUICtrl>()) {
    HideIfOpen<ChooseCountryUICtrl, GuildLimitUICtrl, GuildCombatJionSelectUICtrl, GuildEditorUICtrl>();
  }
  HideIfOpen<GuildApplyListUICtrl>();
}

// Applies the pushed offices to the members already in the record and skips ids it does not hold.
// The caller has checked that there is a record.
void ChangeOffices(const data::GuildData& pushed) {
  const int self = PlayerModel::AccountData().userId;
  // Cleared first, so that a push without a vice president leaves none. With player 7 and vice
  // presidents 7 and 9 in the list, the result is 7 in either order; for any other player the last
  // one listed stays.
  guildData->viceLeaderId = 0;
  for (const data::GuildPlayerItem& item : pushed.playerlist().list()) {
    const auto member = guildData->FindMember(item.playerdata().userid());
    if (!member) continue;
    member->office = item.position();
    // The player's standing is kept apart from the record, so both have to change together.
    if (member->userId == self) office = member->office;

    if (member->office == config::PositionIdPresident) {
      guildData->leaderId = member->userId;
    } else if (member->office == config::PositionIdVicePresident) {
      // A second vice president must not cost the player that office.
      if (guildData->viceLeaderId != self) guildData->viceLeaderId = member->userId;
    } else if (member->userId == self) {
      // Reached only when the player's own new office is neither president nor vice president.
      CloseOfficersScreens();
    }
  }
  Event_GuildLeaderChange.Raise();
  RefreshGuildBuilding();
}

// The notice needs the guild's name, so it is shown before ForgetGuild drops the record. Without a
// record there is no notice, but the rest of the state is still cleared.
void BeRemoved() {
  if (guildData) {
    for (const char* hud : {"BaseCampUI", "DefensiveSceneUI"}) {
      if (UIMgr::GetUI(hud)) UIMgr::BackwardToUI(hud);
    }
    UIMgr::ShowUI<BeKickOutGuildUICtrl>(guildData->name);
  }
  ForgetGuild();
  ChatModel::BKickOutGuildHandler();
  RefreshGuildBuilding();
}

// The name comes from the push, since the record is fetched only at the end. The open screens are
// hidden before the notice is shown, or it would go with them.
void BeAccepted(const data::GuildData& pushed) {
  GameAnalysisMgr::GameAnalysisMethod(kJoinedEvent);
  UIMgr::HideAllUIKeepBottom();
  UIMgr::ShowUI<JoinGuildSuccessUICtrl>(pushed.basedata().name());
  GuildId = pushed.id();
  TaskMgr::UpdateTask(TaskType::Join_Guild, 1);
  ReqeustGetGuildData();
}

}  // namespace

// Sorts a push by its type. Changes to members, offices or base data need a record to apply to and
// are dropped without one; removal and acceptance work without it. Unknown types are ignored.
void PushGuildChangeDataResponseCallback(const network::PushGuildChangeDataResponse& push) {
  switch (push.pushtype()) {
    case network::PushGuildChangeTypeApplyListChange:
      SetApplyList(push.data());
      return Event_ApplyListChange.Raise();
    case network::PushGuildChangeTypeJoin:
    case network::PushGuildChangeTypeQuit:
      if (!guildData) return;
      guildData->SetMemberData(push.data());
      return Event_GuildDataChange.Raise();
    case network::PushGuildChangeTypePositionChange:
      if (guildData) ChangeOffices(push.data());
      return;
    case network::PushGuildChangeTypeBaseDataChange:
      if (guildData) guildData->SetBaseData(push.data());
      return;
    case network::PushGuildChangeTypeKickOut:
      return BeRemoved();
    case network::PushGuildChangeTypeAgreeApply:
      return BeAccepted(push.data());
    default:
      return;
  }
}

}  // namespace GuildModel
