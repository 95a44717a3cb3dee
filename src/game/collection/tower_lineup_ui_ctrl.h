// Chooses the monster of a sentry tower. The tower shows each choice at once, but only OK mounts it.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "game/collection/tower_lineup_model.h"
#include "game/hud/widgets/small_widgets.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class TowerLineupUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow(Loan<MapObject> tower);
  void OnHide() override;

 private:
  void FillCards();
  void CreateScrollViewItemHandle(BattleMonster& card);
  void RefreshScrollViewItemHandle(BattleMonster& card, int index);
  // Needs towerMapObject to be set, since it is dereferenced. An empty monster shows the tower
  // bare.
  void Preview(Loan<MapObject> monster);
  void OnLineupMonsterClickHandle(BattleMonster& card);
  void OnOkButtonClick();
  void Leave();

  // Set by OnShow, and the target of each preview and of OK.
  Loan<MapObject> towerMapObject;
  // The monster shown on the tower now, empty for none. It may differ from the mounted one until
  // OK, close or OnHide settles it.
  Loan<MapObject> currentChoiceSingleMonster;
  // In display order: a cell's index in the scroll view is an index into this list.
  std::vector<Ref<LineupSingleMonsterData>> cards_;

  Handle<CanvasGroup> lineupSubinterface;
  Handle<KDScrollView> scrollView;
  Handle<Node> emptyText;
  Handle<Button> okButton, closeButton;
  BINDINGS(TowerLineupUICtrl, lineupSubinterface, scrollView, emptyText, okButton, closeButton)
};
