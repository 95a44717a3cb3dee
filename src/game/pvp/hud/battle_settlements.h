// The result panels of the battle screen.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/pvp/hud/battle_player_widgets.h"
#include "game/pvp/hud/combat_unit_item.h"
#include "network.pb.h"

/// The victory or the defeat of a battle that the player has fought.
class BattleSettlement_Normal : public BindableView {
 public:
  void Initialize();
  /// The reply is null for a battle that has none.
  void ShowSettlement(const network::RequestEndFightResponse* serverData);

 private:
  void ShowRowsOfBattleType();
  void PlayShow(int stars);
  void PlayVectoryAnimation();
  void PlayDefeatAnimation();
  /// The result's figure, and the rows that fade in after it.
  void PlayResultAnimation(SkeletonGraphic& show, float confirmDelay);
  void PlayCounts(int gold, int trophies);
  void SettlementAnimationCompletedHandler();
  void OnConfirmButtonClick();

  Handle<SkeletonGraphic> vectory, defeat;
  Handle<Node> vectoryTitle, defeatTitle;
  Handle<CanvasGroup> plunderedDes, goldCanvas, trophyCanvas, confirmCanvas;
  Handle<Node> goldIcon, trophyIcon;
  Handle<Label> goldCount, trophyCount, destructionRate;
  Handle<Button> confirmButton;
  int stars_ = 0;
  BINDINGS(BattleSettlement_Normal, vectory, defeat, vectoryTitle, defeatTitle, plunderedDes, goldCanvas, trophyCanvas,
           confirmCanvas, goldIcon, trophyIcon, goldCount, trophyCount, destructionRate, confirmButton)
};

/// One player's half of a replay's result.
class BattleSettlementSide : public BattlePlayerInfo {
 public:
  void ShowStakes(bool shown, int gold, int trophies);

 private:
  Handle<Label> goldCount, trophyCount;
  Handle<Node> stakes;
  BINDINGS(BattleSettlementSide, goldCount, trophyCount, stakes)
};

class BattleSettlement_Replay : public BindableView {
 public:
  void Initialize();
  void ShowSettlement();

 private:
  void OnSettlementReturnButtonClick();
  void OnSettlementReplyButtonClick();

  Handle<BattleSettlementSide> attacker, defender;
  Handle<Label> destructionRate, creatureDes;
  std::vector<Handle<Image>> stars;
  std::vector<Handle<CombatUnitItem>> usingCreatures;
  Handle<Button> returnButton, replyButton;
  BINDINGS(BattleSettlement_Replay, attacker, defender, destructionRate, creatureDes, stars, usingCreatures,
           returnButton, replyButton)
};
