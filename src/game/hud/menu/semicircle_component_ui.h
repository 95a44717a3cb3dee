// The menu of actions at the foot of the defence map's heads-up display.
#pragma once

#include "engine/tween/tween.h"
#include "game/hud/menu/menu_item.h"

class SemicircleComponentUI : public BindableView {
 public:
  /// A choice also hides the menu.
  Event<SemicircleComponentType, Loan<MapObject>> Event_OnButtonClick;

  void Init(Loan<MapObject> mapObject, SemicircleComponentType entries);
  void Hide() { SetActive(false); }
  const Loan<MapObject>& Subject() const { return mapObject_; }
  /// The lesson on repairing points at a button from above, where the name would be covered.
  void MakeRoomForGuide(bool room) { guideGap->SetActive(room); }

 private:
  void Choose(SemicircleComponentType entry, const Loan<MapObject>& object);

  Loan<MapObject> mapObject_;
  /// The pop-up.
  Tween sequence_;

  /// Sized to the number of entries.
  Handle<Image> bgImage;
  Handle<Label> nameText;
  Handle<RectTransform> layOutTransform;
  Handle<Node> guideGap;
  std::vector<Handle<SemicircleComponentUIItem>> uiItemList;
  BINDINGS(SemicircleComponentUI, bgImage, nameText, layOutTransform, guideGap, uiItemList)
};
