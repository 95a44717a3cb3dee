// The player's monsters: a tab for each family and a card for each kind, from which they are merged.
#pragma once

#include "game/collection/my_monster_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class MonsterMsgItemCtrl;

class MyMonsterUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void SetUpCard(MonsterMsgItemCtrl& card);
  void Refresh();
  void ScrollToFocus();
  void ChooseTab(int index);
  Handle<MonsterMsgItemCtrl> CardOf(int id) const;
  void Merge(Ref<MyMonsterData> kind);
  void OnQuickMergeButtonClick();
  void MergeAll();

  /// The kind to show first. Its family stays the chosen one even while a merge leaves it without monsters.
  Ref<const MapObjectTableData> focus_;
  std::vector<Ref<MyMonsterTypeData>> types_;
  MonsterKinds kinds_;
  int choiceIndex_ = 0;

  Handle<Label> titleText, monsterPowerText;
  Handle<Node> emptyText;
  Handle<Button> quickMergeButton;
  Handle<KDScrollView> monsterTypeKDScrollView, monsterMsgKDScrollView;
  BINDINGS(MyMonsterUICtrl, titleText, monsterPowerText, emptyText, quickMergeButton, monsterTypeKDScrollView,
           monsterMsgKDScrollView)
};
