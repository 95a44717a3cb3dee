// The panel of a researched building: a mine, or the sentry post.
#pragma once

#include "game/hud/buildings/building_panel.h"

class ResourceBuildingMsgUICtrl : public BuildingPanel {
 public:
  void OnCreate() override;
  void OnShow(Loan<MapObject> mine, BuildingForm form);

 private:
  void OnUpdate() override;
  void ShowPresent(const MapObjectGameData& mine);
  void ShowNextLevel(const MapObjectGameData& mine);

  Handle<StatBar> outputBar, stockBar;
  Handle<Label> rewardValueText;
  Handle<Node> normol;
  Handle<ResearchOffer> upgradeUI;
  BINDINGS(ResourceBuildingMsgUICtrl, outputBar, stockBar, rewardValueText, normol, upgradeUI)
};
