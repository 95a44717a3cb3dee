// The laboratory's screen: the kinds of building that can be researched, and the running research.
#pragma once

#include "game/hud/widgets/buy_numerical_value_button.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

struct MapObjectTableData;

class LaboratoryItem : public KDScrollViewItem {
 public:
  Event<int> Event_UpgradeButtonClick;  ///< With the object type.

  void SetType(int type);

 private:
  struct Palette;

  void OnAwake() override;
  void ShowBuilding(const MapObjectTableData& row);
  void ShowNextStep(const MapObjectTableData& row);
  void Paint(const Palette& palette);
  // The looks of a kind that cannot be researched now, of one that can, and of the one under research.
  void SetGray();
  void SetNormol();
  void SetUpgrade();
  void OnUpgradeButtonClick();
  void OnMsgButtonClick();

  int type_ = 0;
  int showId_ = 0;
  Handle<Button> upgradeButton, msgButton;
  Handle<Label> nameText, levelText, needBaseCampText, maxText, upgradeCostText, upgradeText;
  Handle<Image> upgradeCostImage, iconImage;
  std::vector<Handle<Image>> changeImageList;
  BINDINGS(LaboratoryItem, upgradeButton, msgButton, nameText, levelText, needBaseCampText, maxText, upgradeCostText,
           upgradeText, upgradeCostImage, iconImage, changeImageList)
};

/// The widgets of the laboratory's screen. The window itself pops its panel in and closes by its close button.
class LaboratoryUIView : public BindableView {
 public:
  /// Shown while no research runs, and while one does.
  Handle<Node> upgrade, upgrading;
  Handle<Label> upgradingNameText, UpgradingTimeText;
  Handle<Image> upgradingIconImage;
  Handle<BuyNumericalValueButton> upgradingAddSpeedButton;
  Handle<KDScrollView> typeList;
  BINDINGS(LaboratoryUIView, upgrade, upgrading, upgradingNameText, UpgradingTimeText, upgradingIconImage,
           upgradingAddSpeedButton, typeList)
};

class LaboratoryUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override { Init(); }

 private:
  void OnUpdate() override;
  void Init();

  Handle<LaboratoryUIView> view;
  BINDINGS(LaboratoryUICtrl, view)
};
