// Describes the guild hall.
#pragma once

#include "ui/ui_base.h"

class GuildBuildInfoUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<Label> titleText, objectDesText, lifeValueHText, memberCountText, positionText;
  Handle<Node> desText2, haveGuildSceneObject, donationEmptyTipText;
  Handle<Image> buildingIcon, donationIcon;
  Handle<Button> okButton;
  BINDINGS(GuildBuildInfoUICtrl, titleText, objectDesText, lifeValueHText, memberCountText, positionText, desText2,
           haveGuildSceneObject, donationEmptyTipText, buildingIcon, donationIcon, okButton)
};
