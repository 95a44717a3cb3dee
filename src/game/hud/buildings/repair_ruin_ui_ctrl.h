// Shows a ruin beside the building that it will become, and repairs it.
#pragma once

#include "game/hud/widgets/buy_numerical_value_button.h"
#include "game/map/model/map_fwd.h"
#include "ui/ui_base.h"

class RepairRuinUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(Loan<MapObject> ruin);

 private:
  void OnCloseButtonClick() override;
  void OnHelpButton1Click();
  void OnHelpButton2Click();
  /// A wall's repairs every broken wall.
  void OnFreeButtonClick();
  void Repair(int diamonds);

  Loan<MapObject> mapObject_;
  int ruinId_ = 0;

  Handle<Label> waingText, nameText1, nameText2, freeButtonText;
  Handle<Image> iconImage1, iconImage2;
  Handle<Button> helpButton1, helpButton2, freeButton;
  Handle<BuyNumericalValueButton> repairButton;
  BINDINGS(RepairRuinUICtrl, waingText, nameText1, nameText2, freeButtonText, iconImage1, iconImage2, helpButton1,
           helpButton2, freeButton, repairButton)
};
