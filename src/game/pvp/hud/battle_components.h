// The parts that the panels of the battle screen share: the armies with their cards, and the destruction rate.
#pragma once

#include "game/pvp/hud/combat_unit_item.h"

/// The tab of one army: `<ArmyTab/>`.
class ArmyFormation : public BindableView {
 public:
  /// The tint of the tab of the army chosen, and of the others.
  static constexpr Color Color_Selected = Color::FromHex(0xDBCDB6), Color_Unselected = Color::FromHex(0xB29976);

  /// Numbers the tabs in their order, and marks one.
  static void RefreshAll(std::span<const Handle<ArmyFormation>> tabs, int selected);

  void RefreshUI(int id);
  void Select();
  void Unselect();
  int Index() const { return index_; }

  Event<ArmyFormation&> Event_OnSelectedButtonClick;

 private:
  void OnAwake() override;

  Handle<Button> selectedButton;
  Handle<Image> selectedImage;
  Handle<Label> selectedText;
  int index_ = 0;
  BINDINGS(ArmyFormation, selectedButton, selectedImage, selectedText)
};

class BattleComponent_ArmyFormation : public BindableView {
 public:
  void Initialize();
  void ShowReconnoiter();
  /// The army can no longer be changed.
  void ShowProcess();
  void RefreshArmyFormation();
  void RefreshCombatUnit();

  Handle<Node> combatUnit;  ///< The bar of cards.
  std::vector<Handle<CombatUnitItem>> combatUnitList;
  Handle<Node> armyFormation;  ///< The bar of tabs.
  std::vector<Handle<ArmyFormation>> armyFormationList;

 private:
  void SelectedArmyFormationHandler(ArmyFormation& tab);
  void MasterClickHandler(Ref<CombatUnitItemData> card);

  BINDINGS(BattleComponent_ArmyFormation, combatUnit, combatUnitList, armyFormation, armyFormationList)
};

class BattleComponent_DestructionRate : public BindableView {
 public:
  void ShowReconnoiter();
  void ShowProcess();
  /// Also celebrates each new star, once.
  void Refresh();

 private:
  void ShowRate();

  std::vector<Handle<Image>> starList;
  Handle<Label> destructionProgress;
  int tempStar_ = 0;
  BINDINGS(BattleComponent_DestructionRate, starList, destructionProgress)
};
