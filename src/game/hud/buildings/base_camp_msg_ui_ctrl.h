// The panel of the headquarters.
#pragma once

#include "game/hud/buildings/building_panel.h"

/// The widgets of the panel of the headquarters.
class BaseCampMsgUIView : public BuildingPanelView {
 public:
  Handle<Button> upgradeButton;
  Handle<Label> desText2;
  BINDINGS(BaseCampMsgUIView, upgradeButton, desText2)
};

class BaseCampMsgUICtrl : public BuildingPanel {
 public:
  void OnCreate() override;
  void OnShow(Loan<MapObject> headquarters, BuildingForm form);

 private:
  BuildingPanelView& Widgets() const override { return *view; }
  void ShowNextLevelCondition();

  Handle<BaseCampMsgUIView> view;
  BINDINGS(BaseCampMsgUICtrl, view)
};
