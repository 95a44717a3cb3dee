// A panel of the battle screen. Each type of battle has its own.
#pragma once

#include "battle/battle_type.h"
#include "engine/tween/tween.h"
#include "game/pvp/hud/battle_components.h"

/// The layout leaves empty what a panel does not have.
class BattleProcess_Base : public BindableView {
 public:
  virtual BattleType Type() const = 0;

  virtual void Initialize();
  virtual void ShowReconnoiter();
  virtual void ShowProcess();
  virtual void OnDestructionRateChanged();
  virtual void OnResourcesDropChanged();
  virtual void OnMonsterLineup();
  virtual void OnRecoveringFinish();

  Handle<BattleComponent_ArmyFormation> baseArmyFormation;
  Handle<BattleComponent_DestructionRate> baseDestructRate;

 protected:
  /// What the attacker has plundered so far, and what the defender still may lose.
  void RefreshAttackerGold();
  void RefreshDefenerGold();

  /// Each counter counts to its next value from the one that it shows. A kind that has a counter sets its label.
  Handle<Label> baseAttackerGold, baseDefenerGold;

 private:
  static void WriteGold(const Handle<Label>& label, int& shown, int gold);
  static void CountGold(const Handle<Label>& label, int& shown, Tween& tween, int gold);

  int baseTempAttackerGold = 0;
  Tween baseAttackerGoldTween;
  int baseTempDefenerGold = 0;
  Tween baseDefenerGoldTween;
  BINDINGS(BattleProcess_Base, baseArmyFormation, baseDestructRate)
};
