// The buttons of both forms of the action menu: the fan on the map, and the panel of the defence map's heads-up
// display.
#pragma once

#include "game/hud/menu/semicircle_component_type.h"
#include "game/hud/widgets/buy_numerical_value_button.h"
#include "game/map/model/map_fwd.h"

/// The seconds until a guild entry of the menus may be used again: above 0 while its button counts them down.
float GuildEntryCooldown(SemicircleComponentType entry);

/// A button of the fan on the map. Its template is named after its entry.
class SemicircleComponentItem : public BindableView {
 public:
  Event<SemicircleComponentType, Loan<MapObject>> Event_OnButtonClick;

  /// The fan always enables it.
  virtual void Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable);

  SemicircleComponentType type = SemicircleComponentType::Null;

 protected:
  void OnAwake() override { button->onClick.Add(this, &SemicircleComponentItem::Report); }
  void Report() { Event_OnButtonClick.Raise(type, clickMapObject); }

  Loan<MapObject> clickMapObject;
  Handle<Button> button;

 private:
  BINDINGS(SemicircleComponentItem, type, button)
};

class SemicircleComponentItem_Detail : public SemicircleComponentItem {
 public:
  void Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable) override;

 private:
  Handle<Label> text;
  BINDINGS(SemicircleComponentItem_Detail, text)
};

/// Counts one of the guild's cooldowns down over the button while it runs.
class CountdownItem : public SemicircleComponentItem {
 protected:
  void ShowCountdown(float seconds);

 private:
  Handle<Label> text;
  Handle<Node> textSceneObject;
  BINDINGS(CountdownItem, text, textSceneObject)
};

class SemicircleComponentItem_RecruitDetail : public CountdownItem {
 private:
  void OnUpdate() override;
};

class SemicircleComponentItem_RequestAssistance : public CountdownItem {
 private:
  void OnUpdate() override;
};

/// Repairs a ruin by way of its panel; in its cost form it pays and repairs at once.
class SemicircleComponentItem_RepairRuins : public SemicircleComponentItem {
 public:
  void Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable) override;
  void InitCost(int costId, int costCount);

 private:
  void OnAwake() override;

  int id = 0;
  int costCount = 0;

  Handle<BuyNumericalValueButton> buyNumberValueButton;
  Handle<Image> iconSprite1, iconSprite2, costSprite;
  Handle<Label> costText;
  BINDINGS(SemicircleComponentItem_RepairRuins, buyNumberValueButton, iconSprite1, iconSprite2, costSprite, costText)
};

/// A prop that speeds work up; the time it saves is hidden until it is known.
class SemicircleComponentItem_AddSpeedProp : public SemicircleComponentItem {
 public:
  void Init(SemicircleComponentType entry, Loan<MapObject> mapObject, bool enable) override;

 private:
  Handle<Image> propSprite;
  Handle<Node> propTimeTransform;
  Handle<Label> timeText;
  BINDINGS(SemicircleComponentItem_AddSpeedProp, propSprite, propTimeTransform, timeText)
};

class SemicircleComponentItem_SkipProp : public SemicircleComponentItem {
 private:
  Handle<Image> propSprite;
  Handle<Node> propTimeTransform;
  Handle<Label> timeText;
  BINDINGS(SemicircleComponentItem_SkipProp, propSprite, propTimeTransform, timeText)
};

class SemicircleComponentItem_EnterSence : public SemicircleComponentItem {
 private:
  Handle<Image> skipTimeIconSprite;
  Handle<Label> skipTimeIconText;
  BINDINGS(SemicircleComponentItem_EnterSence, skipTimeIconSprite, skipTimeIconText)
};

// The other entries are plain buttons.
class SemicircleComponentItem_Collect : public SemicircleComponentItem {};
class SemicircleComponentItem_EFRemoveMapObject : public SemicircleComponentItem {};
class SemicircleComponentItem_EnterGuild : public SemicircleComponentItem {};
class SemicircleComponentItem_LineUp : public SemicircleComponentItem {};
class SemicircleComponentItem_PropUI : public SemicircleComponentItem {};
class SemicircleComponentItem_RecieveActionPoint : public SemicircleComponentItem {};
class SemicircleComponentItem_StopCollect : public SemicircleComponentItem {};
class SemicircleComponentItem_UpdateSkin : public SemicircleComponentItem {};

/// A button of the panel on the defence map's heads-up display; its entry is fixed in the layout.
class SemicircleComponentUIItem : public BindableView {
 public:
  Event<SemicircleComponentType, Loan<MapObject>> Event_OnButtonClick;

  virtual void Init(Loan<MapObject> mapObject);

  SemicircleComponentType type = SemicircleComponentType::Null;

 protected:
  void OnAwake() override { button->onClick.Add(this, &SemicircleComponentUIItem::Report); }
  void Report() { Event_OnButtonClick.Raise(type, mapObject); }

  Loan<MapObject> mapObject;

  Handle<Button> button;
  Handle<Label> des;

 private:
  /// Counts the guild's cooldowns down.
  void OnUpdate() override;

  Handle<Label> time;
  BINDINGS(SemicircleComponentUIItem, type, button, des, time)
};

/// The repair entry of the panel: it clears an obstacle at once for the price that it shows.
class SemicircleComponentUIHasCostItem : public SemicircleComponentUIItem {
 public:
  void Init(Loan<MapObject> mapObject) override;

 private:
  void OnAwake() override;
  bool IsObstacle() const;

  Handle<BuyNumericalValueButton> buyNumericalValueButton;
  Handle<Image> iconImage;
  Handle<Node> priceTag;
  BINDINGS(SemicircleComponentUIHasCostItem, buyNumericalValueButton, iconImage, priceTag)
};
