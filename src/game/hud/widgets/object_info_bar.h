// The strip that describes the object pressed last, and offers what may be done with it.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "game/map/model/map_fwd.h"
#include "ui/bindable_view.h"

class ObjectInfoBar : public BindableView {
 private:
  void OnAwake() override;
  void OnUpdate() override;

  void Select(Vec2 finger, Loan<MapObject> object);
  /// Gives how many are shown.
  int RefreshButtons();
  void ShowCollecting(bool collecting);
  bool IsCollectedCentrally() const;
  void Collect();
  void OpenCodex();
  void Fold();

  Loan<MapObject> selectedMapObject_;
  bool showsCountdown_ = false;

  Handle<Button> sellButton, deleteButton, objectHandbookButton, showButton, collectButton;
  Handle<Label> sellPriceText, nameText, descText;
  Handle<Image> collectImage;
  Handle<RectTransform> objectInfoPanel;
  Handle<CanvasGroup> objectContainer;
  Handle<Node> detailToggleArrowImage;
  BINDINGS(ObjectInfoBar, sellButton, deleteButton, objectHandbookButton, showButton, collectButton, sellPriceText,
           nameText, descText, collectImage, objectInfoPanel, objectContainer, detailToggleArrowImage)
};
