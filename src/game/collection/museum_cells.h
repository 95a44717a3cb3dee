// The cards of the codex: one for a chain, and one for each of its entries.
#pragma once

#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "game/collection/museum_model.h"
#include "ui/kd_scroll_view_item.h"

class MuseumUI_TypeItem : public KDScrollViewItem {
 public:
  void SetData(const MuseumUI_TypeData& type);

  Handle<Button> itemButton;

 private:
  Handle<Label> nameText, countText;
  Handle<Image> iconImage;
  Handle<Node> newUnLockSceneObject, lockSceneObject;
  BINDINGS(MuseumUI_TypeItem, itemButton, nameText, countText, iconImage, newUnLockSceneObject, lockSceneObject)
};

class MuseumUI_ObjectItem : public KDScrollViewItem {
 public:
  /// An entry that waits is revealed, and pays its diamonds, as soon as a card shows it.
  void SetData(Ref<MuseumUI_ObjectData> entry);
  /// Ends a reveal at once.
  void StopAnimatPlay();

 private:
  void OnAwake() override;
  void Reveal();
  void OnObjectItemButtonClick();

  Ref<MuseumUI_ObjectData> data_;
  Tween reveal_;

  Handle<Button> objectItemButton;
  Handle<Image> qualityImage, iconImage;
  Handle<Label> nameText, levelText, desText, lock_expText, lock_diamondText;
  Handle<Node> contentSceneObject, unLockSceneObject;
  Handle<SkeletonGraphic> skeleton;
  BINDINGS(MuseumUI_ObjectItem, objectItemButton, qualityImage, iconImage, nameText, levelText, desText, lock_expText,
           lock_diamondText, contentSceneObject, unLockSceneObject, skeleton)
};
