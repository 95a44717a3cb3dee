/*
 * Runs the member tab of the guild's home screen and the menu that opens beside a member's row. A
 * click on a cell reaches OpenMenu, which gives the member's record to the menu; the menu's
 * buttons raise events that carry the menu itself, and the tab's handlers read the member back
 * from its Data(). Appointments and removals pass through a dialog that receives the request as a
 * callback, and their replies redraw the tab. GuildModel holds the guild, the player's office and
 * the applications, and its events redraw the tab too.
 */
#include "game/guild/screens/guild_member_tab.h"

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/animation/interface_animations.h"
#include "game/friends/friend_model.h"
#include "game/guild/guild_membership.h"
#include "game/guild/guild_notices.h"
#include "game/guild/guild_replies.h"
#include "game/guild/screens/guild_apply_list_ui_ctrl.h"
#include "game/guild/screens/guild_forms.h"
#include "game/map/model/visit_others_model.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildUI_OperationComponent)
REGISTER_COMPONENT(GuildUI_MemberInterface)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;

constexpr Vec2 kMenuOffset{0.5f, -0.7f};
constexpr float kArrowX = 6;
// The limit itself still passes: a member 7 days away can be appointed, one 8 days away cannot.
constexpr int kMostDaysAway = 7;

constexpr TextId kVicePresidentText{214000039}, kElderText{214000040}, kEliteText{214000041}, kDismissText{214000130};
constexpr TextId kAwayTooLongText{214000137}, kAppointedText{214000043}, kOfficersOnlyText{214000034};
// Appoint reads this with at(), which throws on a missing key, so each office that a menu button
// can raise needs an entry. PositionIdNil asks about taking an office away.
const std::map<config::PositionId, TextId> kAppointQuestions{{config::PositionIdPresident, 214000045},
                                                             {config::PositionIdVicePresident, 214000048},
                                                             {config::PositionIdElder, 214000046},
                                                             {config::PositionIdElite, 214000047},
                                                             {config::PositionIdNil, 214000131}};
// Both events of a pair are reported on the click, before the player has confirmed anything.
constexpr int kRemoveEvents[] = {1835, 11713}, kExitEvents[] = {1820, 11712};
constexpr int kEditEvent = 1822, kApplyListEvent = 1833;

void SetButtonSprite(Button& button, std::string_view sprite) {
  button.GetImage()->SetSprite(SpriteAtlasUtil::LoadSprite(sprite));
}

}  // namespace

void GuildUI_OperationComponent::OnAwake() {
  OnChoice(visitButton, [this] { Event_OnVisitButtonClickHandler.Raise(*this); });
  OnChoice(addFriendButton, [this] { Event_OnAddFriendButtonClickHandler.Raise(*this); });
  OnChoice(kickOutMemberButton, [this] { Event_OnKickOutMemberButtonClickHandler.Raise(*this); });
  // Kept out of the loop below because this button does not toggle: it raises PositionIdPresident
  // whatever the member's office is.
  OnChoice(appointLeaderButton,
           [this] { Event_OnAppointMemberButtonClickHandler.Raise(config::PositionIdPresident, *this); });
  for (const auto& [button, office] : {std::pair(appointVicePresidentButton, config::PositionIdVicePresident),
                                       std::pair(appointElderButton, config::PositionIdElder),
                                       std::pair(appointEliteButton, config::PositionIdElite)}) {
    // The member's office is read at the click, so one handler serves whichever member the menu
    // shows. On an elder, the elder button raises PositionIdNil, a dismissal, while the elite
    // button raises PositionIdElite.
    OnChoice(button, [this, office] {
      Event_OnAppointMemberButtonClickHandler.Raise(data_->office == office ? config::PositionIdNil : office, *this);
    });
  }
}

// Hide leaves data_ in place, so Data() still gives the last member after the menu has gone.
void GuildUI_OperationComponent::OnChoice(const Handle<Button>& button, Action action) {
  button->onClick.Add(this, [this, action] {
    action();
    Hide();
  });
}

void GuildUI_OperationComponent::Show(int index, Ref<GuildMemberData> member, Vec3 position) {
  // Has to be set before the office buttons are drawn, since ShowOfficeButton compares against it.
  data_ = member;
  SetActive(true);
  const bool president = GuildModel::office == config::PositionIdPresident;
  // A president may act on any member and a vice-president on any but the president, so one
  // vice-president can remove another. Everybody else is left with visiting and adding a friend.
  const bool superior = president || (GuildModel::office == config::PositionIdVicePresident &&
                                      member->office != config::PositionIdPresident);
  SetButtonSprite(*addFriendButton,
                  FriendModel::GetPlayerData(member->userId) ? ButtonImageName_Gray : ButtonImageName_Green);
  appointLeaderButton->SetActive(president);
  ShowOfficeButton(*appointVicePresidentButton, config::PositionIdVicePresident, kVicePresidentText, president);
  ShowOfficeButton(*appointElderButton, config::PositionIdElder, kElderText, superior);
  ShowOfficeButton(*appointEliteButton, config::PositionIdElite, kEliteText, superior);
  kickOutMemberButton->SetActive(superior);

  // By the cell's place in view, so that the menu stays on the screen.
  constexpr std::array kPivots{BG_Pivot_Content, BG_Pivot_Down2, BG_Pivot_Down1, BG_Pivot_Down};
  // Must agree with the buttons switched on above: a president sees all seven, a vice-president
  // loses the two for president and vice-president, and the rest see two.
  const Vec2 size = president ? BG_Size_7_Button : superior ? BG_Size_5_Button : BG_Size_2_Button;
  // The first three places in view have their own pivot and lower ones share the last: index 5
  // gives kPivots[3]. A smaller pivot height puts more of the menu above its point, which lower
  // rows need.
  const Vec2 pivot = kPivots[std::min<size_t>(index, kPivots.size() - 1)];
  const auto rect = GetComponent<RectTransform>();
  rect->SetSize(size);
  rect->SetPivot(pivot);
  // The arrow follows the pivot, so that it stays level with the point the menu is pinned to: 0.25
  // of a height of 368 gives 92.
  arrow->SetAnchoredPosition({kArrowX, pivot.y * size.y});
  GetNode().SetPosition(position);
}

// Colour and caption announce what a click will do: red with the dismissal text if the member
// holds this office, green with the office's name if not.
void GuildUI_OperationComponent::ShowOfficeButton(Button& button, config::PositionId office, TextId caption,
                                                  bool shown) {
  const bool held = data_->office == office;
  button.SetActive(shown);
  SetButtonSprite(button, held ? ButtonImageName_Red : ButtonImageName_Green);
  // Inactive nodes are searched as well, because the button may have been switched off just above.
  TextExpansion::SetText(button.GetNode().GetComponentInChildren<Label>(Inactive::Include),
                         held ? kDismissText : caption);
}

void GuildUI_MemberInterface::OnAwake() {
  GuildModel::Event_ApplyListChange.Add(this, &GuildUI_MemberInterface::RefreshApplyDot);
  GuildModel::Event_GuildLeaderChange.Add(this, &GuildUI_MemberInterface::RefreshPosition);
  GuildModel::Event_GuildDataChange.Add(this, &GuildUI_MemberInterface::RefreshUI);
  operationComponent->Event_OnAppointMemberButtonClickHandler.Add(this, &GuildUI_MemberInterface::Appoint);
  operationComponent->Event_OnKickOutMemberButtonClickHandler.Add(this, &GuildUI_MemberInterface::Remove);
  operationComponent->Event_OnVisitButtonClickHandler.Add(this, &GuildUI_MemberInterface::Visit);
  operationComponent->Event_OnAddFriendButtonClickHandler.Add(this, &GuildUI_MemberInterface::AddFriend);
  exitGuildButton->onClick.Add(this, &GuildUI_MemberInterface::Exit);
  editorButton->onClick.Add(this, &GuildUI_MemberInterface::Edit);
  applyListButton->onClick.Add(this, &GuildUI_MemberInterface::OpenApplyList);
  // The menu is placed once, when it opens, and does not follow the list, so a drag would part it
  // from its row.
  memberList->Event_OnBeginDrag.Add(this, [this] { operationComponent->Hide(); });
  // Subscribing when a cell is made, not when it is filled, keeps a refilled cell from opening the
  // menu twice.
  memberList->OnNewCell<Cell>(
      [this](Cell& cell) { cell.Event_MemberItemBeClick.Add(this, &GuildUI_MemberInterface::OpenMenu); });
}

void GuildUI_MemberInterface::Show() {
  // A tab that went while it played has had its animation stopped: the next one starts afresh.
  isPlay = false;
  // Comes before RefreshUI, which returns early while the tab is not running.
  SetActive(true);
  // OpenApplyList turns this button off until its reply; showing the tab again frees it without
  // one.
  applyListButton->SetInteractable(true);
  RefreshUI();
}

// The flag falls when the shake ends, not when the fade does. If the chain is cut short, it stays
// set until the next Show.
void GuildUI_MemberInterface::PlayAnimation() {
  if (isPlay) return;
  isPlay = true;
  FadeIn([this] {
    AnimMgr::PlayButtonShakeAnimation(header->guildIcon->GetNode()).OnComplete(Guarded(this, [this] {
      isPlay = false;
    }));
  });
}

void GuildUI_MemberInterface::RefreshUI() {
  // GuildModel's events also arrive while the tab is hidden or after the guild is gone, when
  // guildData must not be read. Show catches up on what was skipped.
  if (!GuildModel::HaveGuild() || !IsRunning()) return;
  operationComponent->Hide();
  RefreshApplyDot();
  header->Show(*GuildModel::guildData);
  memberList->Fill<Cell>(GuildModel::guildData->GuildMemberlist(),
                         [this](Cell& cell, const Ref<GuildMemberData>& member) {
                           // A cell that already holds this record is left as drawn; a change
                           // inside the record needs RefreshPosition.
                           if (cell.Data() != member) cell.Show(member);
                           operationComponent->Hide();
                         });
}

void GuildUI_MemberInterface::RefreshPosition() {
  // The cells may hold records that a push has replaced since.
  RefreshUI();
  // An office can change within a record that a cell already holds, which RefreshUI passes over,
  // so the listed cells are drawn again regardless.
  for (const auto& cell : memberList->ItemList<Cell>()) cell->Show(cell->Data());
}

void GuildUI_MemberInterface::RefreshApplyDot() {
  // Others see no dot even if applications are waiting, since CheckOfficer would not let them open
  // the list.
  applyRedDot->SetActive(GuildModel::IsOfficer() && !GuildModel::guildApplyList.empty());
}

void GuildUI_MemberInterface::OpenMenu(Cell& cell) {
  operationComponent->Hide();
  const Ref<GuildMemberData> member = cell.Data();
  // Without this, players could appoint or remove themselves from the menu.
  if (member->userId == PlayerModel::AccountData().userId)
    return Debug::Log("点击了 我的公会 自己的Item， 不展示提示框");
  Debug::LogFormat("点击了 我的公会 Id 为:{0} 的 玩家{1}的item", member->userId, member->name);
  // Index() counts through the whole list, while the menu wants the place in view: if the first
  // listed cell is 12, cell 14 is passed as 2.
  operationComponent->Show(cell.Index() - memberList->ItemList().front()->Index(), member,
                           PopUpPoint(cell.GetNode(), kMenuOffset));
}

void GuildUI_MemberInterface::Appoint(config::PositionId office, GuildUI_OperationComponent& menu) {
  const Ref<GuildMemberData> member = menu.Data();
  if (member->OffOnlineDay() > kMostDaysAway) return GuildModel::ShowTip(kAwayTooLongText);
  const Action done = Guarded(this, [this] {
    Debug::Log("请求委任玩家职位");
    GuildModel::ShowTip(kAppointedText);
    RefreshPosition();
  });
  // The request keeps the user id and not the menu, which may show another member by the time the
  // dialog is confirmed.
  UIMgr::ShowUI<GuildAppointLeaderUICtrl>(
      member->name, kAppointQuestions.at(office),
      [userId = member->userId, office, done] { GuildModel::RequestAppointLeader(userId, office, done); });
}

void GuildUI_MemberInterface::Remove(GuildUI_OperationComponent& menu) {
  for (const int event : kRemoveEvents) GameAnalysisMethod(event);
  const Action done = Guarded(this, [this] {
    Debug::Log("移除公会成员");
    RefreshUI();
  });
  // The record is captured now, so that the member removed is the one the dialog named.
  UIMgr::ShowUI<GuildRemoveMemberUICtrl>(
      menu.Data()->name, [member = menu.Data(), done] { GuildModel::RequestKickOutMember(*member, done); });
}

// The button is off from the request to its callback, which prevents a second visit in between.
// That state belongs to the menu, not the member: opening the menu on somebody else does not reset
// it.
void GuildUI_MemberInterface::Visit(GuildUI_OperationComponent& menu) {
  menu.SetVisitable(false);
  VisitOthersModel::RequestVisitOthersBaseCamp(menu.Data()->userId, Guarded(this, [this] {
                                                 Debug::Log("参观成员大本营");
                                                 operationComponent->SetVisitable(true);
                                               }));
}

void GuildUI_MemberInterface::AddFriend(GuildUI_OperationComponent& menu) {
  const int userId = menu.Data()->userId;
  // Repeated clicks for the same player send nothing while the first request is pending.
  if (FriendModel::IsAddFriendPending(userId)) return;
  FriendModel::RequestAddFriend(userId);
  Debug::Log("请求添加玩家为好友");
}

// The office is read at the click, so a change since the tab was drawn counts.
bool GuildUI_MemberInterface::CheckOfficer() {
  operationComponent->Hide();
  if (!GuildModel::IsOfficer()) GuildModel::ShowTip(kOfficersOnlyText);
  return GuildModel::IsOfficer();
}

void GuildUI_MemberInterface::Exit() {
  operationComponent->Hide();
  for (const int event : kExitEvents) GameAnalysisMethod(event);
  Debug::Log("玩家请求退出公会");
  UIMgr::ShowUI<ExitGuildUICtrl>();
}

void GuildUI_MemberInterface::Edit() {
  // Counts each click, including those that CheckOfficer then turns away.
  GameAnalysisMethod(kEditEvent);
  if (!CheckOfficer()) return;
  Debug::Log("编辑公会公告信息");
  UIMgr::ShowUI<GuildEditorUICtrl>()->Event_GuildEditorFinish.Add(this, &GuildUI_MemberInterface::RefreshUI);
}

void GuildUI_MemberInterface::OpenApplyList() {
  GameAnalysisMethod(kApplyListEvent);
  if (!CheckOfficer()) return;
  Debug::Log("查看请求加入公会列表");
  // Off until the reply, so that impatient clicks do not open the window twice.
  applyListButton->SetInteractable(false);
  GuildModel::ReqeustGuildApplyList(Guarded(this, [this] {
    // Lets the window bring the dot and the member list up to date through RefreshUI.
    UIMgr::ShowUI<GuildApplyListUICtrl>()->callback = Guarded(this, [this] { RefreshUI(); });
    applyListButton->SetInteractable(true);
  }));
}
