// The summary of the attacks on the defence map that the player has not seen yet.
#pragma once

#include "game/pvp/be_attacked_show_model.h"
#include "game/pvp/screens/battle_result_cell.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class BeAttackedShowItem : public BattleResultCell {
 public:
  void Refresh(const BeAttackedShowData& report);

 private:
  Handle<Label> superPlayerName;
  Handle<Node> superFrame;
  BINDINGS(BeAttackedShowItem, superPlayerName, superFrame)
};

/// The widgets of the summary of the attacks.
class BeAttackedShowView : public BindableView {
 public:
  Handle<KDScrollView> scrollView;
  Handle<Label> diolagText, finalTrophyChangeText, finalTrophyChange;
  Handle<Button> checkButton;
  BINDINGS(BeAttackedShowView, scrollView, diolagText, finalTrophyChangeText, finalTrophyChange, checkButton)
};

class BeAttackedShowUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// Marks every defence as seen.
  void OnShow(const std::vector<BeAttackedShowData>& reports);

 private:
  Handle<BeAttackedShowView> view;
  BINDINGS(BeAttackedShowUICtrl, view)
};
