// The panels of the battles in which the player deploys.
#pragma once

#include "game/hud/supply_bars.h"
#include "game/pvp/hud/battle_player_widgets.h"
#include "game/pvp/hud/battle_process_base.h"
#include "tables/table_row.h"

/// The defender, the countdown and the surrender.
class BattleProcess_Attack : public BattleProcess_Base {
 public:
  void Initialize() override;
  void ShowReconnoiter() override;
  void ShowProcess() override;

 protected:
  virtual void ShowDefender();
  virtual void OnSurrenderButtonClick();
  void OnUpdate() override;

  Handle<BattlePlayerInfo> defender;
  Handle<BattleCountdown> countdown;
  Handle<Node> lineupDes;
  Handle<Button> surrenderButton;
  BINDINGS(BattleProcess_Attack, defender, countdown, lineupDes, surrenderButton)
};

class BattleProcess_Fencing : public BattleProcess_Attack {
  BattleType Type() const override { return BattleType::Fencing; }
  void OnSurrenderButtonClick() override;
};

/// An attack for gold. Until it begins, a button to leave stands in the place of the surrender.
class BattleProcess_Plunder : public BattleProcess_Attack {
 public:
  void Initialize() override;
  void ShowReconnoiter() override;
  void ShowProcess() override;
  void OnResourcesDropChanged() override;

 protected:
  virtual void OnReturnButtonClick();

  Handle<Label> plunderableCount;
  Handle<GoldBarComponent> goldBar;
  Handle<Button> leaveButton;
  BINDINGS(BattleProcess_Plunder, plunderableCount, goldBar, leaveButton)
};

/// Has no time limit on the reconnoitre.
class BattleProcess_Debug : public BattleProcess_Plunder {
 protected:
  BattleType Type() const override { return BattleType::Debug; }
  void ShowReconnoiter() override;
  void ShowProcess() override;
  void ShowDefender() override;
};

class BattleProcess_PVE : public BattleProcess_Debug {
  BattleType Type() const override { return BattleType::PVE; }
  void ShowReconnoiter() override;
  void ShowProcess() override;
  void ShowDefender() override;
  void OnReturnButtonClick() override;
  void OnSurrenderButtonClick() override;
  void OnUpdate() override;
};

/// An attack on a player, with trophies at stake. It can be resumed.
class BattleProcess_Ranked : public BattleProcess_Plunder {
 public:
  void ShowReconnoiter() override;
  void OnRecoveringFinish() override;

 protected:
  /// While an attack is being run again, a notice replaces the army, the destruction rate and that button.
  void ShowControlsUnlessRecovering(Button& button);

  Handle<Label> vectorytrophy, defeatTrophy;
  Handle<Node> recoveringDes;
  BINDINGS(BattleProcess_Ranked, vectorytrophy, defeatTrophy, recoveringDes)
};

class BattleProcess_Revenge : public BattleProcess_Ranked {
  BattleType Type() const override { return BattleType::Revenge; }
  void ShowProcess() override;
};

/// Its way to leave is to ask for the next opponent.
class BattleProcess_Match : public BattleProcess_Ranked {
  BattleType Type() const override { return BattleType::Match; }
  void ShowReconnoiter() override;
  void ShowProcess() override;
  void OnReturnButtonClick() override { OnNextButtonClick(); }
  void OnSurrenderButtonClick() override;
  void OnNextButtonClick();
  /// Shows the price of the next opponent, and gives it.
  Article RefreshNextCost();

  Handle<Image> nextConsumeSupplies;
  Handle<Label> nextConsume;
  bool interacting_ = false;
  BINDINGS(BattleProcess_Match, nextConsumeSupplies, nextConsume)
};
