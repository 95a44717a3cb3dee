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
  /// A label that counts to its next value from the one that it shows.
  struct GoldCounter {
    void Set(int gold);
    void CountTo(int gold);

    Handle<Label> label;
    int shown = 0;
    Tween tween;
  };

  /// What the attacker has plundered so far, and what the defender still may lose.
  void RefreshAttackerGold();
  void RefreshDefenerGold();

  GoldCounter baseAttackerGold, baseDefenerGold;
  BINDINGS(BattleProcess_Base, baseArmyFormation, baseDestructRate)
};
