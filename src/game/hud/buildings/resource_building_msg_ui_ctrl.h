// The panel of a researched building: a mine, or the sentry post.
#pragma once

#include "game/hud/buildings/building_panel.h"

/// The widgets of the panel of a mine or of the sentry post.
class ResourceBuildingMsgUIView : public BuildingPanelView {
 public:
  Handle<StatBar> outputBar, stockBar;
  Handle<Label> rewardValueText;
  Handle<Node> normol;
  Handle<ResearchOffer> upgradeUI;
  BINDINGS(ResourceBuildingMsgUIView, outputBar, stockBar, rewardValueText, normol, upgradeUI)
};

class ResourceBuildingMsgUICtrl : public BuildingPanel {
 public:
  void OnCreate() override;
  void OnShow(Loan<MapObject> mine, BuildingForm form);

 private:
  BuildingPanelView& Widgets() const override { return *view; }
  void OnUpdate() override;
  void ShowPresent(const MapObjectGameData& mine);
  void ShowNextLevel(const MapObjectGameData& mine);

  Handle<ResourceBuildingMsgUIView> view;
  BINDINGS(ResourceBuildingMsgUICtrl, view)
};
