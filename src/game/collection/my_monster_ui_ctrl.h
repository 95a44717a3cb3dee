// The player's monsters: a tab for each family and a card for each kind, from which they are merged.
#pragma once

#include "game/collection/my_monster_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class MonsterMsgItemCtrl;
class MonsterTypeCtrl;

/// The widgets of the monster collection screen.
class MyMonsterView : public BindableView {
 public:
  Handle<Label> titleText, monsterPowerText, quickMergeButtonText;
  /// Says that the camp has no monster yet.
  Handle<Node> emptyText;
  Handle<Button> quickMergeButton;
  Handle<KDScrollView> monsterTypeKDScrollView, monsterMsgKDScrollView;
  BINDINGS(MyMonsterView, titleText, monsterPowerText, quickMergeButtonText, emptyText, quickMergeButton,
           monsterTypeKDScrollView, monsterMsgKDScrollView)
};

class MyMonsterUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void FillTabs();
  /// Lists the owned kinds of the family.
  void ShowObjecttType(int type);
  void ChooseType(int index);
  void RefreshCounts();
  void OnMonsterCountChange();
  void OnTypeButtonClick(Handle<MonsterTypeCtrl> tab);
  void OnMergeButtonClick(Ref<MyMonsterData> kind, Handle<MonsterMsgItemCtrl> row);
  void OnMonsterMsgButtonClick(Ref<MyMonsterData> kind);
  Handle<MonsterMsgItemCtrl> RowOf(int id) const;
  void OnQuickMergeButtonClick();
  void MergeAll();

  /// The family whose kinds the list shows.
  int objectType = 0;
  /// Its kinds that the player owns.
  MonsterKinds monsterTypeListData;
  /// The chosen tab's family; it stays the chosen one even while a merge leaves it without monsters.
  Ref<MyMonsterTypeData> choiceTypeData;
  int choiceIndex = 0;
  /// The kind to show on the next show.
  Ref<const MapObjectTableData> monsterData;
  MergeAnimationData animationData;
  /// While a card's merge runs, the lists it refreshes do not scroll.
  bool mergeAnimation = false;

  Handle<MyMonsterView> view;
  BINDINGS(MyMonsterUICtrl, view)
};
