/*
 * Runs the guild activity tab and its two dialogs. The tab asks the server for the battle data
 * and, when the reply is there, shows the one page that fits the season's stage; the battle and
 * ready pages can then swap places through their events. On the sign-up page ordinary members
 * answer directly, while officers open a dialog in which they pick the fighters. That dialog
 * groups the members by their answer but keeps its own list of chosen ids, which outlives the
 * cells. The other dialog explains the four stages.
 */
#include "game/guild/battle/sign_up_screens.h"

#include "engine/layout/templates.h"
#include "game/guild/battle/battle_day_panels.h"
#include "game/guild/battle/guild_battle_model.h"
#include "game/guild/battle/ready_day_panel.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_replies.h"

REGISTER_COMPONENT(GuildUI_ActivityInterface_WaitingAndSignUp)
REGISTER_COMPONENT(GuildUI_ActivityInterface)
REGISTER_COMPONENT(GuildBattleSelectBattleMemberUI_MemberItem)
REGISTER_COMPONENT(GuildBattleSelectBattleMemberView)
REGISTER_COMPONENT(GuildBattleSelectBattleMemberUICtrl)
REGISTER_COMPONENT(GuildActivityTipView)
REGISTER_COMPONENT(GuildActivityTipUICtrl)

namespace {

using Stage = GuildBattleActivityState;

// The exact size of a team: Toggle refuses a sixteenth choice and Confirm refuses fewer than
// fifteen.
constexpr size_t kFighters = 15;
constexpr TextId kMembersGreeting{214000134}, kOfficersGreeting{214000135};
constexpr TextId kTooFewText{214000087}, kTooManyText{214000088};
// In the order of the stages array in GuildActivityTipUICtrl::OnCreate, which picks a text by its
// row. Change both together.
constexpr TextId kStageTexts[] = {214000181, 214000182, 214000183, 214000184};

}  // namespace

void GuildUI_ActivityInterface_WaitingAndSignUp::OnAwake() {
  helpButton->onClick.Add(this, [] { UIMgr::ShowUI<GuildActivityTipUICtrl>(); });
  leaderJoinCombatButton->onClick.Add(this, [] { UIMgr::ShowUI<GuildBattleSelectBattleMemberUICtrl>(); });
  memberJoinCombatButton->onClick.Add(this, [this] { Answer(data::GuildActivitySelectTypeJoin); });
  memberNoJoinCombatButton->onClick.Add(this, [this] { Answer(data::GuildActivitySelectTypeNext); });
}

void GuildUI_ActivityInterface_WaitingAndSignUp::Show() {
  SetActive(true);
  // At most one of the three groups below is on. During sign-up an officer without an answer gets
  // the leader's button, another member gets the two answers, and whoever has answered gets the
  // notice. In other stages all three are off.
  const bool signUp = GuildModel::GuildBattleStage() == Stage::SignUp;
  const bool answered = GuildModel::SelfJoinBattleState() != GuildBattleActivityMemberJoinBattleState::UnSelect;
  const bool officer = GuildModel::IsOfficer();
  if (signUp && officer) {
    TextExpansion::SetText(desText, kOfficersGreeting, GuildModel::guildData->name);
  } else {
    TextExpansion::SetText(desText, kMembersGreeting);
  }
  leaderButtonSceneObject->SetActive(signUp && !answered && officer);
  memberButtonSceneObject->SetActive(signUp && !answered && !officer);
  alreadySelectSceneObject->SetActive(signUp && answered);
}

void GuildUI_ActivityInterface_WaitingAndSignUp::OnUpdate() {
  ShowCountdown(*downTimeText, GuildModel::GuildActivityInNextStateTimer);
}

/// The answer shows once the members' answers have come again.
void GuildUI_ActivityInterface_WaitingAndSignUp::Answer(data::GuildActivitySelectType choice) {
  GuildModel::RequestJoinGuildBattle(choice, Guarded(this, [this] {
                                       GuildModel::RequestGetGuildBattleData(Guarded(this, [this](bool) { Show(); }));
                                     }));
}

void GuildUI_ActivityInterface::OnAwake() {
  GuildModel::Event_GuildBattleActivityStateChange.Add(this, &GuildUI_ActivityInterface::Refresh);
  // The pages have their own layouts, so they are created here under the tab and not bound. Each
  // starts hidden and waits for ChoosePage. All three have to exist before the events below are
  // attached and before a refresh can arrive.
  const auto place = [this]<class Panel>(std::string_view layout, Handle<Panel>& panel) {
    panel = Templates::Instantiate(layout, GetNode())->template GetComponent<Panel>();
    panel->SetActive(false);
  };
  place("GuildReadyDay", readyDaily_);
  place("GuildBattleDay", battleDaily_);
  place("GuildSettlementDay", settlementDaily_);
  // The swap is local: the stage does not change, so the next refresh brings back the page that
  // belongs to the stage.
  battleDaily_->Event_ShowNextReadyDay.Add(this, [this] {
    battleDaily_->Hide();
    readyDaily_->Show();
  });
  readyDaily_->Event_ShowBattleDay.Add(this, [this] {
    readyDaily_->Hide();
    battleDaily_->Show();
  });
}

void GuildUI_ActivityInterface::Show() {
  FadeIn([this] { Refresh(); });
}

void GuildUI_ActivityInterface::Refresh() {
  // A hidden tab asks again when it is shown.
  if (!GetNode().ActiveInHierarchy() || !GuildModel::HaveGuild()) return;
  GuildModel::RequestGetGuildBattleData(Guarded(this, [this](bool) { ChoosePage(); }));
}

// Sets every page on each call, hiding those that do not fit, so it does not matter which one was
// open before. A stage outside these cases leaves the tab without a page.
void GuildUI_ActivityInterface::ChoosePage() {
  const Stage stage = GuildModel::GuildBattleStage();
  const bool waiting = stage == Stage::ActivityNoOpen || stage == Stage::SignUp || stage == Stage::NotJoinActivity;
  // Relies on the battle days standing in one unbroken run in the enum, from the first to the
  // fifth.
  const bool battle = stage >= Stage::Battle_FirstDay && stage <= Stage::Battle_FiveDay;
  waiting ? waitingAndSignUpInterface->Show() : waitingAndSignUpInterface->SetActive(false);
  stage == Stage::Ready ? readyDaily_->Show() : readyDaily_->Hide();
  battle ? battleDaily_->Show() : battleDaily_->Hide();
  stage == Stage::Settlement ? settlementDaily_->Show() : settlementDaily_->Hide();
}

void GuildBattleSelectBattleMemberUI_MemberItem::OnAwake() {
  GetComponent<Button>()->onClick.Add(this, [this] { Event_SelectedMemberJoinBattle.Raise(*this); });
  // The record holds no level, so the avatar's level badge would only say 0.
  avatar->levelText->GetNode().Parent()->SetActive(false);
}

void GuildBattleSelectBattleMemberUI_MemberItem::SetData(GuildBattleSelectBattleMemberItemData data) {
  data_ = std::move(data);
  avatar->ShowAvatar(data_.head, 0, false);
  nameText->SetText(data_.name);
  trophyCountText->SetText(std::to_string(data_.trophyCount));
  maskSceneObject->SetActive(data_.beSelected);
}

void GuildBattleSelectBattleMemberUICtrl::OnCreate() {
  view->confirmButton->onClick.Add(this, &GuildBattleSelectBattleMemberUICtrl::Confirm);
}

// Builds the cells anew at each opening, since members and answers may have changed. Without a
// guild the dialog stays empty.
void GuildBattleSelectBattleMemberUICtrl::OnShow() {
  for (auto* list : {&view->selectList, &view->unSelectList, &view->refuseList}) {
    // The exchange empties the list first, so no handle to a destroyed cell remains in it. The
    // cells that serve as patterns are not in these lists and survive.
    for (const Handle<Cell>& cell : std::exchange(*list, {})) cell->GetNode().Destroy();
  }
  const Ref<GuildData> guild = GuildModel::guildData;
  if (!guild) return;
  // Whoever has left the guild since is no longer chosen.
  std::erase_if(selectMemberList, [&guild](int userId) { return !guild->FindMember(userId); });
  for (const auto& member : guild->GuildMemberlist()) AddCell(*member);
}

// The group follows the member's own answer, while beSelected follows the officer's choice. The
// two are independent: view->selectList holds those who joined, selectMemberList those who were
// chosen.
void GuildBattleSelectBattleMemberUICtrl::AddCell(const GuildMemberData& member) {
  using State = GuildBattleActivityMemberJoinBattleState;
  const State state = GuildModel::JoinBattleStateOf(member.userId);
  // std::tie yields references, so list is the view's own vector and the push_back below reaches
  // it.
  const auto& [item, list] = state == State::Join     ? std::tie(view->selectBattleMemberItem, view->selectList)
                             : state == State::Refuse ? std::tie(view->refuseBattleMemberItem, view->refuseList)
                                                      : std::tie(view->unSelectBattleMemberItem, view->unSelectList);
  const Handle<Node> node = item->GetNode().Clone(item->GetNode().Parent());
  // The pattern is hidden, and so is its copy until this call.
  node->SetActive(true);
  const Handle<Cell> cell = node->GetComponent<Cell>();
  list.push_back(cell);
  cell->SetData({.uid = member.userId,
                 .beSelected = std::ranges::count(selectMemberList, member.userId) > 0,
                 .name = member.name,
                 .head = member.url,
                 .trophyCount = member.trophy});
  cell->Event_SelectedMemberJoinBattle.Add(this, &GuildBattleSelectBattleMemberUICtrl::Toggle);
}

void GuildBattleSelectBattleMemberUICtrl::Toggle(Cell& cell) {
  GuildBattleSelectBattleMemberItemData data = cell.Data();
  // Only adding is limited. With 15 chosen, a tap on a chosen cell still removes it and makes room
  // for another.
  if (!data.beSelected && selectMemberList.size() >= kFighters) return GuildModel::ShowTip(kTooManyText);
  data.beSelected = !data.beSelected;
  if (data.beSelected) {
    selectMemberList.push_back(data.uid);
  } else {
    std::erase(selectMemberList, data.uid);
  }
  // Writes the changed copy back through SetData, so that the mask is redrawn together with the
  // flag.
  cell.SetData(std::move(data));
}

void GuildBattleSelectBattleMemberUICtrl::Confirm() {
  // Since Toggle stops at 15, whatever passes here is exactly 15. The count can also fall between
  // openings: if one of 15 chosen members leaves the guild, OnShow cuts the list to 14 and one
  // more must be picked.
  if (selectMemberList.size() < kFighters) return GuildModel::ShowTip(kTooFewText);
  GuildModel::RequestSetGuildBattleMemberList(selectMemberList, Guarded(this, [this] { Close(); }));
}

void GuildActivityTipUICtrl::OnCreate() {
  const std::pair<Handle<Toggle>, Handle<Node>> stages[] = {{view->signUpDaily, view->signUpDailyClickArrow},
                                                            {view->readyDaily, view->readyDailyClickArrow},
                                                            {view->battleDaily, view->battleDailyClickArrow},
                                                            {view->settlementDaily, view->settlementDailyClickArrow}};
  for (size_t stage = 0; stage < std::size(stages); ++stage) {
    const auto& [tab, arrow] = stages[stage];
    arrow->SetActive(tab->IsOn());
    // Captures arrow and stage by value, because the stages array is gone once OnCreate returns.
    tab->onValueChanged.Add(this, [this, arrow, stage](bool on) {
      arrow->SetActive(on);
      if (on) TextExpansion::SetText(view->contentText, kStageTexts[stage]);
    });
  }
}

void GuildActivityTipUICtrl::OnShow() {
  view->signUpDaily->SetIsOn(true);
  // Set directly as well, so the text is right even if the tab was already on and reports no
  // change.
  TextExpansion::SetText(view->contentText, kStageTexts[0]);
}
