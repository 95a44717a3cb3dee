// The heads-up display while the player visits somebody else's maps.
#pragma once

#include "ui/ui_base.h"

/// The widgets of the heads-up display of a visit.
class VisitOthersView : public BindableView {
 public:
  Handle<Label> levelText, nameText;
  Handle<Button> backBaseCampButton, entranceBaseCampButton, entranceDefensiveCampButton;
  BINDINGS(VisitOthersView, levelText, nameText, backBaseCampButton, entranceBaseCampButton,
           entranceDefensiveCampButton)
};

class VisitOthersUICtrl : public UIBase {
 public:
  void OnCreate() override;
  void OnShow() override;

 private:
  void OnEntranceBaseCampButtonClick();
  void OnEntranceDefensiveCampButtonClick();
  /// Home to the base camp, or to the defence map when the visit began there.
  void OnBackBaseCampButtonClick();

  Handle<VisitOthersView> view;
  BINDINGS(VisitOthersUICtrl, view)
};
