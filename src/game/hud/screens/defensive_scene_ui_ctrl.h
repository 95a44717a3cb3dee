// The heads-up display of the player's defence map.
#pragma once

#include "game/hud/menu/semicircle_component_ui.h"
#include "game/hud/screens/home_hud.h"

/// The widgets of the defence map's heads-up display.
class DefensiveScenceView : public HomeHudView {
 public:
  Handle<Button> laboratoryButton, baseCampEntranceButton, rankButton, editFormationButton;
  Handle<SemicircleComponentUI> semicircleComponentUI;
  Handle<Node> topLeft, topRight, bottom;
  BINDINGS(DefensiveScenceView, laboratoryButton, baseCampEntranceButton, rankButton, editFormationButton,
           semicircleComponentUI, topLeft, topRight, bottom)
};

class DefensiveSceneUICtrl : public HomeHud {
 public:
  DefensiveSceneUICtrl() : HomeHud(GameState::FightDefMap) {}

  /// Empty until the screen has been created.
  static Handle<DefensiveSceneUICtrl> Instance();

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override { HideMenu(); }

  /// The menu of actions for a tapped object.
  void ShowMenu(Loan<MapObject> object, SemicircleComponentType entries) {
    view->semicircleComponentUI->Init(object, entries);
  }
  void HideMenu() { view->semicircleComponentUI->Hide(); }
  /// Shows the menu even while the tutorial hides everything else.
  void RevealMenu();

  void GuideHideUI() { ShowGroups(false); }
  void GuideShowUI() { ShowGroups(true); }
  void RefreshUIByLevel() override;
  void RefreshUIByGuide();

  Handle<DefensiveScenceView> view;

 private:
  HomeHudView& Widgets() const override { return *view; }
  void WireButtons();
  void HideMenuOnGestures();
  void ShowGroups(bool shown);
  void EditFormation();
  void OpenFormationEditor(bool resumes);

  BINDINGS(DefensiveSceneUICtrl, view)
};
