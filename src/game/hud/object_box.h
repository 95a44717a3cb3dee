// The cell that shows any item in its rarity frame: `<ObjectBox/>`.
#pragma once

#include <optional>

#include "game/common/object_info.h"
#include "ui/bindable_view.h"

struct Article;

/// With `showDetials` a click opens the item's window; with `showAvatar` a monster shows its portrait.
class ObjectBox : public BindableView {
 public:
  Event<const ObjectInfo&> Event_OnObjectBoxClick;

  void RefreshWithNoText(int id, bool canClick = true, bool showDetials = true, bool showAvatar = false);
  void RefreshWithLevel(int id, bool canClick = true, bool showDetials = true, bool showAvatar = false);
  void RefreshWithLevelNoChangeIconSize(int id, bool canClick = true, bool showDetials = true, bool showAvatar = false);
  void RefreshWithCount(int id, int count, bool canClick = true, bool showDetials = true, bool showAvatar = false);
  void RefreshWithCount(const Article& article, bool canClick = true, bool showDetials = true, bool showAvatar = false);
  /// These two leave the text alone.
  void RefreshCommon(int id, bool canClick = true, bool showDetials = true, bool showAvatar = false);
  void RefreshCommonNoChangeIconSize(int id, bool canClick = true, bool showDetials = true, bool showAvatar = false);

  void ChangeGreyMaterial() { SetGrey(true); }
  void ChangeDefaultMaterial() { SetGrey(false); }

  Handle<Button> boxButton;
  Handle<Image> background, objectIcon;
  Handle<Label> describe;
  std::optional<ObjectInfo> data;

 private:
  void OnAwake() override;
  void OnClick();
  void ShowLevel();
  void ShowLine();
  void SetGrey(bool grey);

  bool showDetials_ = false;

  BINDINGS(ObjectBox, boxButton, background, objectIcon, describe)
};
