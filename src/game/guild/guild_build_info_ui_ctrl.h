// Describes the guild hall.
#pragma once

#include "ui/ui_base.h"

/// The hall's picture, description and hit points, and to a member the guild, his office and the monster lent to him.
class GuildBuildInfoView : public BindableView {
 public:
  Handle<Label> titleText, objectDesText, lifeValueHText, memberCountText, positionText;
  /// `desText2` is shown only to a player without a guild, `haveGuildSceneObject` only to a member.
  Handle<Node> desText2, haveGuildSceneObject, donationEmptyTipText;
  Handle<Image> buildingIcon, donationIcon;
  Handle<Button> okButton;
  BINDINGS(GuildBuildInfoView, titleText, objectDesText, lifeValueHText, memberCountText, positionText, desText2,
           haveGuildSceneObject, donationEmptyTipText, buildingIcon, donationIcon, okButton)
};

class GuildBuildInfoUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  Handle<GuildBuildInfoView> view;
  BINDINGS(GuildBuildInfoUICtrl, view)
};
