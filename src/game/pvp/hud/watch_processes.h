// The panels of the battles that the player only watches.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "game/pvp/hud/battle_player_widgets.h"
#include "game/pvp/hud/battle_process_base.h"

/// A guild mate's defence map, which an attack turns into a friendly match.
class BattleProcess_Display : public BattleProcess_Base {
  BattleType Type() const override { return BattleType::Display; }
  void Initialize() override;
  void ShowReconnoiter() override;
  void OnReturnButtonClick();
  void OnAttackButtonClick();
  void RequestFight();

  Handle<BattlePlayerInfo> defender;
  Handle<Button> returnButton, attackButton;
  // Plain panel state rather than a widget, so the bindings do not list it.
  bool interacting_ = false;
  BINDINGS(BattleProcess_Display, defender, returnButton, attackButton)
};

// Serves as a panel of its own and as the base of `BattleProcess_Replay`, which replaces only
// `Type` and `Initialize` and inherits the other behaviour.
class BattleProcess_FencingReplay : public BattleProcess_Base {
 protected:
  BattleType Type() const override { return BattleType::FencingReply; }
  void Initialize() override;
  void ShowReconnoiter() override;
  void OnMonsterLineup() override;

 private:
  // Everything from here on is private: `BattleProcess_Replay` gets the behaviour but cannot call
  // these methods or reach these handles, so a step that it must share has to become protected or
  // go through an override.
  void OnUpdate() override;
  void OnReturnButtonClick();
  void OnSpeedButtonClick();
  void RefreshTimescale();
  void RefreshCombatUnit();
  void ReplayAnimationCompletedHandler();

  Handle<SkeletonGraphic> replayAnimation;
  Handle<BattlePlayerInfo> defender, attacker;
  Handle<BattleCountdown> countdown;
  std::vector<Handle<CombatUnitItem>> combatUnitList;
  Handle<Button> returnButton, speedButton;
  Handle<Label> speedText;
  BINDINGS(BattleProcess_FencingReplay, replayAnimation, defender, attacker, countdown, combatUnitList, returnButton,
           speedButton, speedText)
};

/// Also shows the gold of both sides.
class BattleProcess_Replay : public BattleProcess_FencingReplay {
  BattleType Type() const override { return BattleType::Replay; }
  void Initialize() override;

  Handle<Label> defensivePlunderableCount, attackerPlunderedCount;
  // Names only the two labels added here; the inherited handles stand in the base class's own
  // list.
  BINDINGS(BattleProcess_Replay, defensivePlunderableCount, attackerPlunderedCount)
};
