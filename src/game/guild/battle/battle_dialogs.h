// The schedule, the rankings, the distribution of rewards and the question before an attack.
#pragma once

#include "engine/canvas/toggle.h"
#include "game/guild/battle/battle_widgets.h"
#include "game/guild/battle/guild_battle_records.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class GuildBattleScheduleUI_Item : public KDScrollViewItem {
 public:
  void Show(const GuildBattleScheduleData& match);

 private:
  Handle<Node> winBGSceneObject, failerBGSceneObject, didNotWarBGSceneObject;
  Handle<Image> selfGuildIconImage, enemyGuildIconImage;
  Handle<Label> selfGuildNameText, selfGuildTrophyCountText, enemyGuildNameText, enemyGuildTrophyCountText;
  BINDINGS(GuildBattleScheduleUI_Item, winBGSceneObject, failerBGSceneObject, didNotWarBGSceneObject,
           selfGuildIconImage, enemyGuildIconImage, selfGuildNameText, selfGuildTrophyCountText, enemyGuildNameText,
           enemyGuildTrophyCountText)
};

/// The day tabs over the matches of the day chosen.
class GuildBattleScheduleView : public BindableView {
 public:
  std::vector<Handle<Toggle>> tabs;
  Handle<KDScrollView> kDScrollView;
  BINDINGS(GuildBattleScheduleView, tabs, kDScrollView)
};

class GuildBattleScheduleUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;
  void ShowDay(int day);
  /// Takes the matches and shows the day of the tab that is on.
  void ShowSchedule(GuildBattleScheduleDays days);

  /// The matches by battle day, from 1.
  std::map<int, std::vector<GuildBattleScheduleData>> dict;
  /// The matches of the day shown.
  const std::vector<GuildBattleScheduleData>& schedultDatas();

 private:
  void OnStart() override { ShowDay(1); }

  Handle<GuildBattleScheduleView> view;
  int showDay_ = 0;
  BINDINGS(GuildBattleScheduleUICtrl, view)
};

/// A member's place in the season's ranking of the guild's members.
class GuildBattleMemberRankedUI_Item : public GuildRankedRow {
 public:
  void SetData(const GuildBattleMemberRankedData& member);
};

class GuildBattleMemberRankedView : public BindableView {
 public:
  Handle<KDScrollView> kDScrollView;
  BINDINGS(GuildBattleMemberRankedView, kDScrollView)
};

class GuildBattleMemberRankedUICtrl : public UIWindow {
 public:
  void OnShow() override;

 private:
  Handle<GuildBattleMemberRankedView> view;
  BINDINGS(GuildBattleMemberRankedUICtrl, view)
};

/// A guild's place in the season's ranking of the guilds.
class GuildBattleGuildRankedUI_Item : public GuildRankedRow {
 public:
  void SetData(const GuildBattleGuildRankedData& guild);
};

class GuildBattleGuildRankedView : public BindableView {
 public:
  Handle<KDScrollView> kDScrollView;
  BINDINGS(GuildBattleGuildRankedView, kDScrollView)
};

class GuildBattleGuildRankedUICtrl : public UIWindow {
 public:
  void OnShow(std::vector<GuildBattleGuildRankedData> guilds);

 private:
  Handle<GuildBattleGuildRankedView> view;
  BINDINGS(GuildBattleGuildRankedUICtrl, view)
};

class GuildActivityDistributionUI_Item : public GuildRankedRow {
 public:
  /// With the row's index, from either of its buttons.
  Event<int> Event_SelectDistributionReward;

 private:
  void OnAwake() override;
};

class GuildActivityDistributionView : public BindableView {
 public:
  Handle<KDScrollView> kDScrollView;
  Handle<Button> confirmButton;
  BINDINGS(GuildActivityDistributionView, kDScrollView, confirmButton)
};

/// An officer chooses the members who get the season's reward: a row's buttons choose it or take it back.
class GuildActivityDistributionUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void Fill();
  void Confirm();

  /// The member ranking that the rows were drawn from. The season's answer replaces the model's ranking while the
  /// dialog stands, perhaps shorter or in another order: a row's avatar and the member whom it chooses come from this.
  std::vector<GuildBattleMemberRankedData> members_;
  Handle<GuildActivityDistributionView> view;
  BINDINGS(GuildActivityDistributionUICtrl, view)
};

/// The monsters lent to the player's own camp over the slots that the camp accepts, the cost of an attack and its
/// button.
class GuildActivityGuildBattleAttackConfirmView : public BindableView {
 public:
  std::vector<Handle<MapObjectItemComponent>> itemComponents;
  std::vector<Handle<Node>> canDonateImages;
  Handle<Label> actionPointCostText;
  Handle<Button> attackButton;
  BINDINGS(GuildActivityGuildBattleAttackConfirmView, itemComponents, canDonateImages, actionPointCostText,
           attackButton)
};

/// Shows what was lent to the player's own camp, and attacks.
class GuildActivityGuildBattleAttackConfirmUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(int targetId);

 private:
  Handle<GuildActivityGuildBattleAttackConfirmView> view;
  int targetId_ = 0;
  BINDINGS(GuildActivityGuildBattleAttackConfirmUICtrl, view)
};

// What the buttons of the day panels open.
void OpenGuildBattleTip();
/// Once the schedule has come.
void OpenGuildBattleSchedule();
void OpenGuildBattleGuildRanking();
void OpenGuildBattleMemberRanking();
/// The guild screen gives way to the player's defence map, where the camp's defences are laid out.
void OpenGuildBattleDefence();
/// Only for a camp of today's opponent that nobody has attacked, by a fighter who has not yet attacked; else a tip.
void OpenGuildBattleAttack(const GuildBattleActivityMemberData& camp);
/// Sends the request and names the camp and its loans in a tip.
void ScoutGuildBattleCamp(const GuildBattleActivityMemberData& camp);
/// No fight is kept to be replayed: a tip tells who attacked the camp and how it went.
void ShowGuildBattleAttackOn(const GuildBattleActivityMemberData& camp);
