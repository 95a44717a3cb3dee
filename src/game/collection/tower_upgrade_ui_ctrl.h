// Two panels for upgrading a sentry tower. Nothing opens or fills them: the laboratory raises the post.
#pragma once

#include "game/hud/widgets/buy_numerical_value_button.h"
#include "ui/ui_base.h"

/// Its layout holds fixed texts, and its buttons do nothing.
class TowerUpgradeUICtrl : public UIBase {};

// A plain holder of handles with no methods of its own. Its members are public, so code outside
// the class can set the texts and pictures directly.
class TowerLevelUpView : public BindableView {
 public:
  Handle<Node> panel, lifeTransform, attackTransform, costSceneObject, costActionSceneObject;
  // Life and attack are laid out alike: each has one description label and an F and H pair of
  // value labels, which matches the F and H pair of slider images below.
  Handle<Label> titleText, lifeDesText, lifeValueFText, lifeValueHText, attackDesText, attackValueFText,
      attackValueHText, upgradeTimeText, levelUpButtonText, goBaseCampButtonText, canNotLevelUpDesText, okButtonText,
      costGoldText, costActionPointText;
  Handle<Image> towerImage, oneImage, twoImage, lifeSliderImageH, lifeSliderImageF, attackSliderImageH,
      attackSliderImageF, costGoldImage, costActionPointImage;
  Handle<Button> closeButton, goBaseCampButton, okButton;
  // Has its own widget type, unlike the three plain buttons above.
  Handle<BuyNumericalValueButton> levelUpButton;
  // Names each handle declared above, so renaming or removing one means changing this list as
  // well.
  BINDINGS(TowerLevelUpView, panel, lifeTransform, attackTransform, costSceneObject, costActionSceneObject, titleText,
           lifeDesText, lifeValueFText, lifeValueHText, attackDesText, attackValueFText, attackValueHText,
           upgradeTimeText, levelUpButtonText, goBaseCampButtonText, canNotLevelUpDesText, okButtonText, costGoldText,
           costActionPointText, towerImage, oneImage, twoImage, lifeSliderImageH, lifeSliderImageF, attackSliderImageH,
           attackSliderImageF, costGoldImage, costActionPointImage, closeButton, goBaseCampButton, okButton,
           levelUpButton)
};
