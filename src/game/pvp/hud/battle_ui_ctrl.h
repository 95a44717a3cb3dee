// The screen of every battle. The battle system drives it, and it shows the panel of the battle's type.
#pragma once

#include "game/pvp/hud/battle_process_base.h"
#include "game/pvp/hud/battle_settlements.h"
#include "ui/ui_base.h"

class BattleUICtrl : public UIBase {
 public:
  void OnCreate() override;

  void ShowReconnoiter();
  void ShowProcess();
  void StartSettlement();
  /// The reply is null for a battle that has none.
  void ShowSettlement(const network::RequestEndFightResponse* fightResponse);

  void OnMonsterLineup();
  void OnRecoveringFinish();
  void OnDestructionRateChanged();
  void OnResourcesDropChanged();

  /// The panel that the last reconnoitre chose.
  Handle<BattleProcess_Base> currentProcess;

 private:
  /// Empty when no panel serves the battle's type.
  Handle<BattleProcess_Base> MatchingProcess() const;
  void ShowMatchingProcess(void (BattleProcess_Base::*show)());

  Handle<Image> mask;
  Handle<Node> battleProcess;
  std::vector<Handle<BattleProcess_Base>> battleProcessList;
  Handle<BattleSettlement_Normal> normalSettlement;
  Handle<BattleSettlement_Replay> replaySettlement;
  BINDINGS(BattleUICtrl, mask, battleProcess, battleProcessList, normalSettlement, replaySettlement)
};
