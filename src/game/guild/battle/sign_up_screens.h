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

/// A member as the selection dialog shows one.
struct GuildBattleSelectBattleMemberItemData {
  int uid = 0;
  bool beSelected = false;
  std::string name;
  std::string head;  ///< The avatar's address.
  int trophyCount = 0;
};

class GuildBattleSelectBattleMemberUI_MemberItem : public BindableView {
 public:
  /// Raised with the cell when it is tapped.
  Event<GuildBattleSelectBattleMemberUI_MemberItem&> Event_SelectedMemberJoinBattle;

  const GuildBattleSelectBattleMemberItemData& Data() const { return data_; }
  /// Redraws the cell.
  void SetData(GuildBattleSelectBattleMemberItemData data);

 private:
  void OnAwake() override;

  GuildBattleSelectBattleMemberItemData data_;
  Handle<KDAvatarComponent> avatar;
  Handle<Label> nameText, trophyCountText;
  Handle<Node> maskSceneObject;
  BINDINGS(GuildBattleSelectBattleMemberUI_MemberItem, avatar, nameText, trophyCountText, maskSceneObject)
};

/// The members by their answer: those who join, those who have not answered and those who refused, each group with
/// the hidden cell that its cells copy.
class GuildBattleSelectBattleMemberView : public BindableView {
 public:
  using Cell = GuildBattleSelectBattleMemberUI_MemberItem;

  Handle<Cell> selectBattleMemberItem, unSelectBattleMemberItem, refuseBattleMemberItem;
  Handle<Button> confirmButton;
  std::vector<Handle<Cell>> selectList, unSelectList, refuseList;
  BINDINGS(GuildBattleSelectBattleMemberView, selectBattleMemberItem, unSelectBattleMemberItem, refuseBattleMemberItem,
           confirmButton)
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

  Handle<GuildBattleSelectBattleMemberView> view;
  /// The user ids chosen, in the order chosen. They stay chosen while the dialog is closed.
  std::vector<int> selectMemberList;
  BINDINGS(GuildBattleSelectBattleMemberUICtrl, view)
};

/// A tab for each stage of a season, with the arrow that marks the chosen one, over the text of that stage.
class GuildActivityTipView : public BindableView {
 public:
  Handle<Toggle> signUpDaily, readyDaily, battleDaily, settlementDaily;
  Handle<Node> signUpDailyClickArrow, readyDailyClickArrow, battleDailyClickArrow, settlementDailyClickArrow;
  Handle<Label> contentText;
  BINDINGS(GuildActivityTipView, signUpDaily, readyDaily, battleDaily, settlementDaily, signUpDailyClickArrow,
           readyDailyClickArrow, battleDailyClickArrow, settlementDailyClickArrow, contentText)
};

/// Explains the four stages of a season, and always opens on the sign-up.
class GuildActivityTipUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<GuildActivityTipView> view;
  BINDINGS(GuildActivityTipUICtrl, view)
};
