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
REGISTER_COMPONENT(GuildBattleSelectBattleMemberUICtrl)
REGISTER_COMPONENT(GuildActivityTipUICtrl)

namespace {

using Stage = GuildBattleActivityState;

constexpr size_t kFighters = 15;
constexpr TextId kMembersGreeting{214000134}, kOfficersGreeting{214000135};
constexpr TextId kTooFewText{214000087}, kTooManyText{214000088};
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
  const auto place = [this]<class Panel>(std::string_view layout, Handle<Panel>& panel) {
    panel = Templates::Instantiate(layout, GetNode())->template GetComponent<Panel>();
    panel->SetActive(false);
  };
  place("GuildReadyDay", readyDaily_);
  place("GuildBattleDay", battleDaily_);
  place("GuildSettlementDay", settlementDaily_);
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

void GuildUI_ActivityInterface::ChoosePage() {
  const Stage stage = GuildModel::GuildBattleStage();
  const bool waiting = stage == Stage::ActivityNoOpen || stage == Stage::SignUp || stage == Stage::NotJoinActivity;
  const bool battle = stage >= Stage::Battle_FirstDay && stage <= Stage::Battle_FiveDay;
  waiting ? waitingAndSignUpInterface->Show() : waitingAndSignUpInterface->SetActive(false);
  stage == Stage::Ready ? readyDaily_->Show() : readyDaily_->Hide();
  battle ? battleDaily_->Show() : battleDaily_->Hide();
  stage == Stage::Settlement ? settlementDaily_->Show() : settlementDaily_->Hide();
}

void GuildBattleSelectBattleMemberUI_MemberItem::OnAwake() {
  GetComponent<Button>()->onClick.Add(this, [this] { Event_SelectedMemberJoinBattle.Raise(*this); });
}

void GuildBattleSelectBattleMemberUI_MemberItem::Show(const GuildMemberData& member) {
  userId_ = member.userId;
  avatar->ShowAvatar(member.url, member.level, false);
  nameText->SetText(member.name);
  trophyCountText->SetText(std::to_string(member.trophy));
}

void GuildBattleSelectBattleMemberUICtrl::OnCreate() {
  confirmButton->onClick.Add(this, &GuildBattleSelectBattleMemberUICtrl::Confirm);
}

void GuildBattleSelectBattleMemberUICtrl::OnShow() {
  for (const Handle<Node>& cell : std::exchange(cells_, {})) cell->Destroy();
  const Ref<GuildData> guild = GuildModel::guildData;
  if (!guild) return;
  std::erase_if(selectMemberList_, [&guild](int userId) { return !guild->FindMember(userId); });
  for (const auto& member : guild->GuildMemberlist()) AddCell(*member);
}

void GuildBattleSelectBattleMemberUICtrl::AddCell(const GuildMemberData& member) {
  const Handle<Node> node =
      memberTemplate->Clone(groups.at(static_cast<size_t>(GuildModel::JoinBattleStateOf(member.userId))));
  cells_.push_back(node);
  node->SetActive(true);
  const Handle<Cell> cell = node->GetComponent<Cell>();
  cell->Show(member);
  cell->maskSceneObject->SetActive(std::ranges::count(selectMemberList_, member.userId) > 0);
  cell->Event_SelectedMemberJoinBattle.Add(this, &GuildBattleSelectBattleMemberUICtrl::Toggle);
}

void GuildBattleSelectBattleMemberUICtrl::Toggle(Cell& cell) {
  const int userId = cell.UserId();
  const bool chosen = std::erase(selectMemberList_, userId) == 0;
  if (chosen && selectMemberList_.size() >= kFighters) return GuildModel::ShowTip(kTooManyText);
  if (chosen) selectMemberList_.push_back(userId);
  cell.maskSceneObject->SetActive(chosen);
}

void GuildBattleSelectBattleMemberUICtrl::Confirm() {
  if (selectMemberList_.size() < kFighters) return GuildModel::ShowTip(kTooFewText);
  GuildModel::RequestSetGuildBattleMemberList(selectMemberList_, Guarded(this, [this] { Close(); }));
}

void GuildActivityTipUICtrl::OnCreate() {
  for (int stage = 0; stage < std::ssize(tabs); ++stage) {
    tabs[stage]->onValueChanged.Add(this, [this, stage](bool on) {
      if (on) ShowStage(stage);
    });
  }
}

void GuildActivityTipUICtrl::ShowStage(int stage) {
  tabs[stage]->SetIsOnWithoutNotify(true);
  TextExpansion::SetText(contentText, kStageTexts[stage]);
}
