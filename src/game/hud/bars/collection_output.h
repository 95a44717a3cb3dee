// The bubble with what a creature has collected. A tap puts that on the map.
#pragma once

#include "game/map/model/map_fwd.h"
#include "ui/bindable_view.h"

class CollectionOutput : public BindableView {
 public:
  void Refresh(Loan<MapObject> monster);
  void Clear() { monster_ = nullptr; }

 private:
  void OnAwake() override { receiveButton->onClick.Add(this, &CollectionOutput::OnClick); }
  void OnClick();

  Loan<MapObject> monster_;

  Handle<Image> iconSprite;
  Handle<Button> receiveButton;
  BINDINGS(CollectionOutput, iconSprite, receiveButton)
};
