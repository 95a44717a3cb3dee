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

  std::vector<Handle<Toggle>> tabs;
  Handle<KDScrollView> kDScrollView;
  int showDay_ = 0;
  BINDINGS(GuildBattleScheduleUICtrl, tabs, kDScrollView)
};

class GuildBattleMemberRankedUICtrl : public UIWindow {
 public:
  void OnShow() override;

 private:
  Handle<KDScrollView> kDScrollView;
  BINDINGS(GuildBattleMemberRankedUICtrl, kDScrollView)
};

class GuildBattleGuildRankedUICtrl : public UIWindow {
 public:
  void OnShow(std::vector<GuildBattleGuildRankedData> guilds);

 private:
  Handle<KDScrollView> kDScrollView;
  BINDINGS(GuildBattleGuildRankedUICtrl, kDScrollView)
};

class GuildActivityDistributionUI_Item : public GuildRankedRow {
 public:
  /// With the row's index, from either of its buttons.
  Event<int> Event_SelectDistributionReward;

 private:
  void OnAwake() override;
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

  Handle<KDScrollView> kDScrollView;
  Handle<Button> confirmButton;
  BINDINGS(GuildActivityDistributionUICtrl, kDScrollView, confirmButton)
};

/// Shows what was lent to the player's own camp, and attacks.
class GuildActivityGuildBattleAttackConfirmUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(int targetId);

 private:
  std::vector<Handle<MapObjectItemComponent>> itemComponents;
  std::vector<Handle<Node>> canDonateImages;
  Handle<Label> actionPointCostText;
  Handle<Button> attackButton;
  int targetId_ = 0;
  BINDINGS(GuildActivityGuildBattleAttackConfirmUICtrl, itemComponents, canDonateImages, actionPointCostText,
           attackButton)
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
