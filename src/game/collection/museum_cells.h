// The cards of the codex: one for a chain, and one for each of its entries.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "game/collection/museum_model.h"
#include "game/collection/sliding_tab.h"
#include "ui/kd_scroll_view_item.h"

/// A tab of the codex: one of its three tabs over their chains, or a chain over its entries.
class MuseumUI_TabItem : public SlidingTab {
 public:
  /// Only for a tab that can be chosen.
  Event<Handle<MuseumUI_TabItem>> Event_TabItemButtonClick;

  const MuseumUI_TabData& Data() const { return data_; }
  void SetData(const MuseumUI_TabData& tab, int choiceIndex);

 private:
  void OnAwake() override;
  void ShowLook(bool chosen) override;
  void OnTabItemButtonClick();

  MuseumUI_TabData data_;

  Handle<CanvasGroup> group;
  /// Hidden while the tab is the chosen one.
  Handle<Button> tabItemButton;
  Handle<Node> choiceSceneObject, redDotSceneObject, lockSceneObject;
  Handle<Image> iconImage, selectIconImage;
  BINDINGS(MuseumUI_TabItem, group, tabItemButton, choiceSceneObject, redDotSceneObject, lockSceneObject, iconImage,
           selectIconImage)
};

class MuseumUI_TypeItem : public KDScrollViewItem {
 public:
  Event<Handle<MuseumUI_TypeItem>> Event_MuseumTypeItemButtonClick;

  void SetData(const MuseumUI_TypeData& type);

 private:
  void OnAwake() override;

  Handle<Button> itemButton;
  Handle<Label> nameText, countText, lockCountText, newUnlockText;
  Handle<Image> iconImage, lockIconImage;
  Handle<Node> newUnLockSceneObject, lockSceneObject;
  BINDINGS(MuseumUI_TypeItem, itemButton, nameText, countText, lockCountText, newUnlockText, iconImage, lockIconImage,
           newUnLockSceneObject, lockSceneObject)
};

/// The copy of an entry's card that its reveal uncovers, between the two layers of light.
class MuseumUI_ObjectItemAnimation : public BindableView {
 public:
  /// Shows the entry's own elements, or else the look of its lock cover.
  void ItemElementSetActive(bool active);
  void Show(const Ref<Sprite>& icon, const Ref<Sprite>& rarity, const std::string& name, const std::string& level,
            const std::string& description, int experience, int diamonds, const Ref<Sprite>& lockBadge);

 private:
  Handle<Image> iconImage, qualityImage, lock_des;
  Handle<Label> nameText, levelText, desText, lock_expText, lock_diamondText;
  Handle<Node> lock_exp, lock_diamond, lock_what, lock_FillSoild;
  BINDINGS(MuseumUI_ObjectItemAnimation, iconImage, qualityImage, lock_des, nameText, levelText, desText, lock_expText,
           lock_diamondText, lock_exp, lock_diamond, lock_what, lock_FillSoild)
};

class MuseumUI_ObjectItem : public KDScrollViewItem {
 public:
  /// A tap outside a reveal.
  Event<Handle<MuseumUI_ObjectItem>> Event_ObjectItemButtonClick;
  /// The card has started the reveal of its entry.
  Event<Handle<MuseumUI_ObjectItem>> Event_ObjectItemUnlock;

  const Ref<MuseumUI_ObjectData>& Data() const { return data_; }
  /// Where the diamonds of a reveal fly from.
  Vec3 DiamondPosition() const;
  Vec3 IconPosition() const;
  /// An entry that waits is revealed, and pays its diamonds, as soon as a card shows it.
  void SetData(Ref<MuseumUI_ObjectData> entry);
  /// Ends a reveal at once.
  void StopAnimatPlay();

 private:
  void OnAwake() override;
  void Reveal();
  /// The card's own content again, without the light.
  void ShowContent();
  void OnObjectItemButtonClick();

  Ref<MuseumUI_ObjectData> data_;
  Tween reveal_;

  Handle<Button> objectItemButton;
  Handle<Image> qualityImage, iconImage;
  Handle<Label> nameText, levelText, desText, lock_expText, lock_diamondText;
  Handle<Node> contentSceneObject, unLockSceneObject;
  Handle<Image> lock_des;
  Handle<SkeletonGraphic> skeleton, skeleton1;
  Handle<MuseumUI_ObjectItemAnimation> itemAnimation;
  BINDINGS(MuseumUI_ObjectItem, objectItemButton, qualityImage, iconImage, nameText, levelText, desText, lock_expText,
           lock_diamondText, contentSceneObject, unLockSceneObject, lock_des, skeleton, skeleton1, itemAnimation)
};
