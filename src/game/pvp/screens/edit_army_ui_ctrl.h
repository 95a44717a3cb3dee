// Fills the three attack armies with the monsters of the base camp, and saves them when it closes.
#pragma once

#include "game/pvp/hud/battle_components.h"
#include "game/pvp/screens/army_editor_items.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class EditArmyUICtrl : public UIWindow {
 public:
  /// The tint of the tab of the army being edited, and of the other two.
  static constexpr Color Color_Selected = Color::FromHex(0xDBCDB6), Color_Unselected = Color::FromHex(0xB29976);

  void OnCreate() override;
  void OnShow() override;

  Handle<KDScrollView> scrollView;
  Handle<Button> closeButton;

 private:
  void OnCloseButtonClick() override;
  void OnTeamButton_1Click();
  void OnTeamButton_2Click();
  void OnTramButton_3Click();
  void EditTeam(int index);
  /// Hides the bubble of a locked place, and marks the tab of the army being edited.
  void RefreshBookMark();
  void RefreshArmy();
  void RefreshLineup(bool force);
  void LineupUnitItemClickHandler(LineupUnitItemData& card);
  void DeleteButtonClickHandler(ArmyUnitItem& slot);
  void LockedButtonClickHandler(ArmyUnitItem& slot);
  void OnHelpButtonClick();
  void OnMonsterExplainCloseButtonClick();

  // The three tabs of the armies.
  Handle<Button> teamButton_1, teamButton_2, teamButton_3;
  Handle<Image> teamImage_1, teamImage_2, teamImage_3;
  Handle<Label> teamText_1, teamText_2, teamText_3;
  std::vector<Handle<ArmyUnitItem>> currentArmyList;
  Handle<Node> explainPanel, monsterExplainPanel;
  Handle<Label> explainText, dominate;
  // The explanation of the monsters' rarity, command and classes.
  Handle<Label> rarityDes, dominateName, dominateDes, meatShieldDes, remotelyDes, meleeDes;
  Handle<Image> mask;
  Handle<MonsterFace> sampleMonster;
  Handle<Button> helpButton, monsterExplainCloseButton;
  int currentTeam_ = 0;
  int gameAnlysisId_ = 0;  ///< Of the next card that is tapped in the tutorial.
  BINDINGS(EditArmyUICtrl, scrollView, closeButton, teamButton_1, teamButton_2, teamButton_3, teamImage_1, teamImage_2,
           teamImage_3, teamText_1, teamText_2, teamText_3, currentArmyList, explainPanel, monsterExplainPanel,
           explainText, dominate, rarityDes, dominateName, dominateDes, meatShieldDes, remotelyDes, meleeDes, mask,
           sampleMonster, helpButton, monsterExplainCloseButton)
};
