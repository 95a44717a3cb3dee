// The home screen's activity tab, where members sign up for the guild battle, and its dialogs.
#pragma once

#include "engine/canvas/toggle.h"
#include "game/guild/screens/guild_widgets.h"
#include "ui/ui_base.h"

class GuildUI_ActivityInterface_WaitingAndSignUp : public BindableView {
 public:
  void Show();

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Answer(data::GuildActivitySelectType choice);

  Handle<Label> downTimeText, desText;
  Handle<Node> memberButtonSceneObject, leaderButtonSceneObject, alreadySelectSceneObject;
  Handle<Button> memberJoinCombatButton, memberNoJoinCombatButton, leaderJoinCombatButton, helpButton;
  BINDINGS(GuildUI_ActivityInterface_WaitingAndSignUp, downTimeText, desText, memberButtonSceneObject,
           leaderButtonSceneObject, alreadySelectSceneObject, memberJoinCombatButton, memberNoJoinCombatButton,
           leaderJoinCombatButton, helpButton)
};

class GuildUI_ActivityInterface_ReadyDaily;
class GuildUI_ActivityInterface_BattleDaily;
class GuildUI_ActivityInterface_SettlementDaily;

/// Asks for the season when it is shown and when a stage may have ended, and shows the page of its stage.
class GuildUI_ActivityInterface : public GuildTab {
 public:
  void Show() override;

 private:
  void OnAwake() override;
  void Refresh();
  void ChoosePage();

  Handle<GuildUI_ActivityInterface_WaitingAndSignUp> waitingAndSignUpInterface;
  Handle<GuildUI_ActivityInterface_ReadyDaily> readyDaily_;
  Handle<GuildUI_ActivityInterface_BattleDaily> battleDaily_;
  Handle<GuildUI_ActivityInterface_SettlementDaily> settlementDaily_;
  BINDINGS(GuildUI_ActivityInterface, waitingAndSignUpInterface)
};

class GuildBattleSelectBattleMemberUI_MemberItem : public BindableView {
 public:
  Event<GuildBattleSelectBattleMemberUI_MemberItem&> Event_SelectedMemberJoinBattle;

  void Show(const GuildMemberData& member);
  int UserId() const { return userId_; }

  Handle<Node> maskSceneObject;

 private:
  void OnAwake() override;

  int userId_ = 0;
  Handle<KDAvatarComponent> avatar;
  Handle<Label> nameText, trophyCountText;
  BINDINGS(GuildBattleSelectBattleMemberUI_MemberItem, maskSceneObject, avatar, nameText, trophyCountText)
};

/// An officer chooses the members who fight.
class GuildBattleSelectBattleMemberUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  using Cell = GuildBattleSelectBattleMemberUI_MemberItem;

  void AddCell(const GuildMemberData& member);
  void Toggle(Cell& cell);
  void Confirm();

  /// By `GuildBattleActivityMemberJoinBattleState`.
  std::vector<Handle<Node>> groups;
  Handle<Node> memberTemplate;
  Handle<Button> confirmButton;
  std::vector<Handle<Node>> cells_;
  std::vector<int> selectMemberList_;
  BINDINGS(GuildBattleSelectBattleMemberUICtrl, groups, memberTemplate, confirmButton)
};

/// Explains the four stages of a season.
class GuildActivityTipUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override { ShowStage(0); }

 private:
  void ShowStage(int stage);

  std::vector<Handle<Toggle>> tabs;
  Handle<Label> contentText;
  BINDINGS(GuildActivityTipUICtrl, tabs, contentText)
};
