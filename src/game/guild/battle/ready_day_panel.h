// The ready day: guild mates lend monsters to each other's camps.
#pragma once

#include "game/guild/battle/battle_widgets.h"
#include "game/guild/battle/guild_battle_records.h"
#include "ui/kd_scroll_view.h"

/// A camp's place for one lent monster.
class GuildUI_ActivityInterface_ReadyDaily_BeDonateItem : public BindableView {
 public:
  // Carries no argument, so a listener has to know the slot already, for instance by capturing its
  // handle.
  Event<> Event_DeleteButtonClick;

  /// Shows the camp's loan of that position, if it has one.
  void Show(const GuildBattleActivityMemberData& camp, int position);
  // Turns off the monster's component alone. The slot's node, its delete button and lender_ stay
  // as they were, so Lender() still gives its last value afterwards.
  void HideMonster() { itemComponent->SetActive(false); }
  int Lender() const { return lender_; }

  // Bound together with the handles below, unlike lender_, which stays out of BINDINGS because it
  // is state of the running panel.
  int index = 0;

 private:
  void OnAwake() override;

  Handle<MapObjectItemComponent> itemComponent;
  Handle<Button> deleteButton;
  Handle<Node> kuangImage;
  int lender_ = 0;
  BINDINGS(GuildUI_ActivityInterface_ReadyDaily_BeDonateItem, index, itemComponent, deleteButton, kuangImage)
};
using GuildLoanSlots = std::vector<Handle<GuildUI_ActivityInterface_ReadyDaily_BeDonateItem>>;

/// A monster that the player might lend.
struct GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItemData {
  bool alreadyDonate = false;
  int id = 0;  ///< Of its map object.
};

// A cell of the scrolling monster list. It has no getter for its data, so a listener works from
// the id that the event carries and needs no access to the cell.
class GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItem : public KDScrollViewItem {
 public:
  /// With the monster's id.
  Event<int> Event_SelectMonster;

  void Show(const GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItemData& data);

 private:
  void OnAwake() override;

  Handle<MapObjectItemComponent> itemComponent;
  Handle<Button> selectButton;
  Handle<Node> maskSceneObject;
  BINDINGS(GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItem, itemComponent, selectButton, maskSceneObject)
};

/// Lends one of the player's monsters to a guild mate.
class GuildUI_ActivityInterface_ReadyDaily_Donate : public BindableView {
 public:
  void Show(Ref<GuildBattleActivityMemberData> camp);
  void Hide() { SetActive(false); }

 private:
  using Cell = GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItem;

  void OnAwake() override;
  // Takes the id in the form in which a cell's Event_SelectMonster hands it over, so the event can
  // feed it directly.
  void Lend(int monsterId);

  Handle<KDScrollView> kDScroll;
  // Listed in BINDINGS, so the slots come from the layout and are not created as loans arrive.
  GuildLoanSlots donateList;
  Handle<Button> backButton;
  // A Ref and not a copy: the panel shares the record with its other holders and sees changes made
  // to it elsewhere.
  Ref<GuildBattleActivityMemberData> data_;
  std::vector<GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItemData> canDonateMonsterList;
  BINDINGS(GuildUI_ActivityInterface_ReadyDaily_Donate, kDScroll, donateList, backButton)
};

/// Shows and withdraws what was lent to the player's own camp.
class GuildUI_ActivityInterface_ReadyDaily_BeDonate : public BindableView {
 public:
  void Show(Ref<GuildBattleActivityMemberData> camp);
  void Hide() { SetActive(false); }

 private:
  void OnAwake() override;
  // The slot brings its own index and Lender(), so nothing else has to be passed to tell which
  // loan is meant.
  void Withdraw(Handle<GuildUI_ActivityInterface_ReadyDaily_BeDonateItem> slot);

  GuildLoanSlots beDonateList;
  Handle<Button> backButton;
  Ref<GuildBattleActivityMemberData> data_;
  BINDINGS(GuildUI_ActivityInterface_ReadyDaily_BeDonate, beDonateList, backButton)
};

// One camp with its pop-up menu. The three events carry no argument, so a listener reads Data() to
// learn which camp was meant.
class GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp : public BindableView {
 public:
  Event<> Event_ItemBeClick, Event_DonateButtonClick, Event_ScoutButtonClick;

  void Show(Ref<GuildBattleActivityMemberData> camp);
  // Closes the pop-up and nothing else. Data() stays valid, and calling it on a closed menu
  // changes nothing.
  void HideMenu() { popUpSceneObject->SetActive(false); }
  const Ref<GuildBattleActivityMemberData>& Data() const { return data_; }

 private:
  void OnAwake() override;
  void Donate();

  Handle<Button> itemButton, donateButton, scoutButton;
  Handle<Node> popUpSceneObject, canDonateTipSceneObject;
  Handle<Label> nameText;
  Ref<GuildBattleActivityMemberData> data_;
  BINDINGS(GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp, itemButton, donateButton, scoutButton, popUpSceneObject,
           canDonateTipSceneObject, nameText)
};

// The page of the ready day. GuildUI_ActivityInterface creates it hidden and shows it in the Ready
// stage, or when the battle page asks for the next ready day.
class GuildUI_ActivityInterface_ReadyDaily : public BindableView {
 public:
  /// The left arrow on a battle day: back to today's match.
  Event<> Event_ShowBattleDay;

  void Show();
  // ChoosePage calls this on each refresh whose stage is not Ready, so it has to bear being called
  // on a page that is already hidden.
  void Hide() { SetActive(false); }

 private:
  void OnAwake() override;
  void OpenLoans(const Ref<GuildBattleActivityMemberData>& camp);

  Handle<Button> leftButton, rightButton, editorButton, memberRangeButton, guildRangeButton, guildScheduleButton,
      tipButton;
  Handle<GuildUI_ActivityInterface_ReadyDaily_Donate> readyDialyDonate;
  Handle<GuildUI_ActivityInterface_ReadyDaily_BeDonate> readyDialyBeDonate;
  std::vector<Handle<GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp>> ourMemberBaseCampList;
  BINDINGS(GuildUI_ActivityInterface_ReadyDaily, leftButton, rightButton, editorButton, memberRangeButton,
           guildRangeButton, guildScheduleButton, tipButton, readyDialyDonate, readyDialyBeDonate,
           ourMemberBaseCampList)
};
