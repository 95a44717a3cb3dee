// The panel of a tower, a wall, a trap, the shop or the laboratory.
#pragma once

#include "game/hud/buildings/building_panel.h"

/// The widgets of the panel of a tower, a wall, a trap, the shop or the laboratory.
class DefensiveBuildingMsgUIView : public BuildingPanelView {
 public:
  Handle<StatBar> attackBar;
  Handle<Node> msg, upgradeAllUI, redImageSceneObject;
  Handle<Label> rangeValueText, attackRangeValueText, typeValueText, conditionsValueText, upgradeButtonText, levelText,
      des1Text;
  Handle<Button> upgradeButton;
  Handle<Image> requiredImage;
  Handle<ResearchOffer> upgradeUI;
  BINDINGS(DefensiveBuildingMsgUIView, attackBar, msg, upgradeAllUI, redImageSceneObject, rangeValueText,
           attackRangeValueText, typeValueText, conditionsValueText, upgradeButtonText, levelText, des1Text,
           upgradeButton, requiredImage, upgradeUI)
};

class DefensiveBuildingMsgUICtrl : public BuildingPanel {
 public:
  void OnCreate() override;
  void OnShow(Loan<MapObject> building, BuildingForm form);

 private:
  BuildingPanelView& Widgets() const override { return *view; }
  /// Bars and rows by the kind of building.
  void ShowValues(const MapObjectGameData& data, bool showsGain);
  void ShowTowerValues(const MapObjectGameData& tower, bool showsGain);
  void ShowTrapValues(const MapObjectGameData& trap);
  void ShowCondition(const MapObjectGameData& building);
  /// The discovery that the next level needs, and whether the codex has it.
  void ShowCodexRequirement(const MapObjectGameData& building);
  void Upgrade();

  bool canUpgrade_ = false;

  Handle<DefensiveBuildingMsgUIView> view;
  BINDINGS(DefensiveBuildingMsgUICtrl, view)
};
