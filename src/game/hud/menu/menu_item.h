// A button of either form of the action menu.
#pragma once

#include "game/hud/menu/semicircle_component_type.h"
#include "game/hud/widgets/buy_numerical_value_button.h"
#include "game/map/model/map_fwd.h"

class SemicircleComponentItem : public BindableView {
 public:
  Event<SemicircleComponentType, Loan<MapObject>> Event_OnButtonClick;

  virtual void Init(Loan<MapObject> mapObject);

  SemicircleComponentType type = SemicircleComponentType::Null;

 protected:
  void OnAwake() override { button->onClick.Add(this, &SemicircleComponentItem::Report); }
  void Report() { Event_OnButtonClick.Raise(type, mapObject_); }

  Loan<MapObject> mapObject_;

  Handle<Button> button;
  Handle<Label> des;

 private:
  /// Counts the guild's cooldowns down.
  void OnUpdate() override;

  Handle<Label> time;
  BINDINGS(SemicircleComponentItem, type, button, des, time)
};

/// Repairs a ruin by way of its panel, or clears an obstacle at once for the price that it shows.
class SemicircleComponentItem_RepairRuins : public SemicircleComponentItem {
 public:
  void Init(Loan<MapObject> mapObject) override;

 private:
  void OnAwake() override;
  bool IsObstacle() const;

  Handle<BuyNumericalValueButton> buyNumericalValueButton;
  Handle<Image> iconImage;
  Handle<Node> priceTag;
  BINDINGS(SemicircleComponentItem_RepairRuins, buyNumericalValueButton, iconImage, priceTag)
};
