// The battle days and the settlement day of a season.
#pragma once

#include "game/guild/battle/battle_widgets.h"
#include "game/guild/battle/guild_battle_records.h"
#include "ui/kd_scroll_view.h"

// One camp of a side with its pop-up menu. It decides nothing itself: a click asks for the member
// info, and a menu button raises its own event first, then closes the menu and raises
// Event_HideMemberInfo.
class GuildUI_ActivityInterface_BattleDaily_BaseCampItem : public BindableView {
 public:
  Event<> Event_BackPlayButtonClick, Event_ScoutButtonClick, Event_AttackButtonClick;
  Event<> Event_ShowMemberInfo, Event_HideMemberInfo;

  void Show(Ref<GuildBattleActivityMemberData> camp);
  void HideMenu() { popUpSceneObject->SetActive(false); }
  // Needs an earlier Show, as it dereferences the record without a test.
  const GuildBattleActivityMemberData& Data() const { return *data_; }

 private:
  void OnAwake() override;
  void Choose(std::string_view entry, const Event<>& event);

  Handle<Button> itemButton, backPlayButton, scoutButton, attackButton;
  Handle<Node> popUpSceneObject;
  Handle<Label> nameText;
  std::vector<Handle<Node>> starArray;
  Ref<GuildBattleActivityMemberData> data_;
  BINDINGS(GuildUI_ActivityInterface_BattleDaily_BaseCampItem, itemButton, backPlayButton, scoutButton, attackButton,
           popUpSceneObject, nameText, starArray)
};

/// One guild of today's match.
class GuildBattleSideView : public BindableView {
 public:
  void Show(const GuildBattleActivityGuildData& side);

  // The slots bound from the layout. The day panel connects to each of them once, in its OnAwake,
  // so a slot added after that would have a menu that does nothing.
  std::vector<Handle<GuildUI_ActivityInterface_BattleDaily_BaseCampItem>> camps;

 private:
  Handle<Image> guildIcon, starSliderValue;
  Handle<Label> guildNameText, starCountText;
  BINDINGS(GuildBattleSideView, camps, guildIcon, starSliderValue, guildNameText, starCountText)
};

class GuildUI_ActivityInterface_BattleDaily : public BindableView {
 public:
  /// The right arrow on today's match: tomorrow's ready page, where loans go.
  Event<> Event_ShowNextReadyDay;

  /// Today's match; the arrows go back to the earlier days and forward again.
  void Show();
  void Hide() { SetActive(false); }
  void ShowMemberInfo(const GuildBattleActivityMemberData& camp);
  void HideMemberInfo() { memberInfoShowSceneObject->SetActive(false); }

 private:
  void OnAwake() override;
  void Connect(Handle<GuildUI_ActivityInterface_BattleDaily_BaseCampItem> item);
  // Limits any day to those of the season so far, so callers may pass one outside them.
  void ShowDay(int day);
  void Forward();

  Handle<Button> leftButton, rightButton, tipButton, memberRangeButton, guildRangeButton, guildScheduleButton;
  Handle<GuildBattleSideView> selfSide, enemySide;
  Handle<Node> memberInfoShowSceneObject;
  Handle<Label> memberNameText, destoryText;
  std::vector<Handle<Node>> memberStars;
  // The camp clicked last on either side. It stays set after its menu closes, so it does not tell
  // that a menu is open.
  Handle<GuildUI_ActivityInterface_BattleDaily_BaseCampItem> chosen_;
  // From 1 to the season's current day, or 0 while there is no season or its first day has not
  // come.
  int shownDay_ = 0;
  BINDINGS(GuildUI_ActivityInterface_BattleDaily, leftButton, rightButton, tipButton, memberRangeButton,
           guildRangeButton, guildScheduleButton, selfSide, enemySide, memberInfoShowSceneObject, memberNameText,
           destoryText, memberStars)
};

/// A guild's place in the settlement's ranking, with the guild gold it won and whether it rose or fell.
class GuildUI_ActivityInterface_SettlementDaily_MemberItem : public GuildRankedRow {
 public:
  void SetData(const GuildBattleSettlementDailyGuildRankedData& guild);
};

// The countdown is refreshed on each update, the list only by Show and by the reply to the request
// that Show sends.
class GuildUI_ActivityInterface_SettlementDaily : public BindableView {
 public:
  void Show();
  void Hide() { SetActive(false); }

 private:
  void OnAwake() override;
  void OnUpdate() override;
  void Fill();

  Handle<Label> timerText;
  Handle<Button> tipButton, distriButton;
  Handle<KDScrollView> scrollView;
  BINDINGS(GuildUI_ActivityInterface_SettlementDaily, timerText, tipButton, distriButton, scrollView)
};
