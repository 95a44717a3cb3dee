// The panel of the headquarters.
#pragma once

#include "game/hud/buildings/building_panel.h"

class BaseCampMsgUICtrl : public BuildingPanel {
 public:
  void OnCreate() override;
  void OnShow(Loan<MapObject> headquarters, BuildingForm form);

 private:
  void ShowNextLevelCondition();

  Handle<Button> upgradeButton;
  Handle<Label> desText2;
  BINDINGS(BaseCampMsgUICtrl, upgradeButton, desText2)
};
