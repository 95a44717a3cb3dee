// The screen that leads to chapters and to attacks on other players.
#pragma once

#include "game/account/action_points/action_point_bar.h"
#include "game/chapters/attack/attack_tab.h"
#include "game/chapters/attack/pve_content.h"
#include "game/chapters/attack/pvp_content.h"
#include "ui/ui_base.h"

enum class AttackUIType { PVP, PVE };

class AttackUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(AttackUIType type);

  Handle<AttackTab> pvpButton, pveButton;
  Handle<AttackUI_PveContent> pveContent;
  Handle<AttackUI_PvpContent> pvpContent;

 private:
  void OnPVPButtonClick();
  void OnPVEButtonClick();
  void OnCloseButtonClick() override;
  void OnMaskClick();
  /// The tab that was left makes way for the one of `type_`.
  void PlaySwitchAnimation();
  void RefreshUI();
  void RefreshLocked();
  void AdvanceTutorial() const;
  /// The army lesson's arrow to the raids has done its work once they show.
  void PassTheArrowToTheRaids() const;

  AttackUIType type_ = AttackUIType::PVE;

  float pveBarPosX = 109;
  float pvpBarPosX = 325;
  Handle<Node> lockText;
  Handle<ActionPointBar> actionPointBar;
  BINDINGS(AttackUICtrl, pveBarPosX, pvpBarPosX, pvpButton, pveButton, lockText, pveContent, pvpContent, actionPointBar)
};
