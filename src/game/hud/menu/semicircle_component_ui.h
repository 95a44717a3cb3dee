// The menu of actions at the foot of the defence map's heads-up display.
#pragma once

#include "game/hud/menu/menu_item.h"

class SemicircleComponentUI : public BindableView {
 public:
  /// A choice also hides the menu.
  Event<SemicircleComponentType, Loan<MapObject>> Event_OnButtonClick;

  void Init(Loan<MapObject> mapObject, SemicircleComponentType entries);
  void Hide() { SetActive(false); }
  const Loan<MapObject>& Subject() const { return mapObject_; }

 private:
  void Choose(SemicircleComponentType entry, const Loan<MapObject>& object);

  Loan<MapObject> mapObject_;

  Handle<Label> nameText;
  std::vector<Handle<SemicircleComponentItem>> uiItemList;
  BINDINGS(SemicircleComponentUI, nameText, uiItemList)
};
